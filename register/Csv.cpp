#include "register/Csv.h"

#include <algorithm>
#include <bit>
#include <cstring>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace {

constexpr std::size_t Puffergroesse = std::size_t{1} << 16;
constexpr std::size_t Blick = 16; // bytes Maske16 reads at once
constexpr std::size_t Schreibgrenze = std::size_t{1} << 16;

} // namespace

Csv_Sonderzeichen::Csv_Sonderzeichen(char trenner)
{
    zeichen_ = {trenner, '"', '\n', '\r'};
    for (std::size_t i = 0; i < zeichen_.size(); ++i) {
        masken_[i] = 0x0101010101010101ULL * static_cast<unsigned char>(zeichen_[i]);
        tabelle_[static_cast<unsigned char>(zeichen_[i])] = true;
    }
}

std::uint32_t Csv_Sonderzeichen::Maske16(const char* text) const
{
#if defined(__SSE2__)
    const __m128i bytes = _mm_loadu_si128(reinterpret_cast<const __m128i*>(text));
    __m128i treffer = _mm_cmpeq_epi8(bytes, _mm_set1_epi8(zeichen_[0]));
    for (std::size_t i = 1; i < zeichen_.size(); ++i)
        treffer = _mm_or_si128(treffer, _mm_cmpeq_epi8(bytes, _mm_set1_epi8(zeichen_[i])));
    return static_cast<std::uint32_t>(_mm_movemask_epi8(treffer));
#else
    return Maske16_Einzeln(text);
#endif
}

std::uint32_t Csv_Sonderzeichen::Maske16_Einzeln(const char* text) const
{
    std::uint32_t maske = 0;
    for (std::size_t i = 0; i < Blick; ++i)
        maske |= static_cast<std::uint32_t>(Ist(text[i])) << i;
    return maske;
}

std::size_t Csv_Sonderzeichen::Erstes_Lang(const char* text, std::size_t laenge) const
{
    // The lowest bit set is the first byte in memory only where the first
    // byte is the least significant.
    static_assert(std::endian::native == std::endian::little, "the eight-byte scan reads little-endian words");
    // A byte of x is zero where (x - 0x01…) & ~x & 0x80… has its top bit;
    // the lowest such bit marks the first zero byte exactly.
    const auto null_bytes = [](std::uint64_t x) { return (x - 0x0101010101010101ULL) & ~x & 0x8080808080808080ULL; };
    std::size_t i = 0;
    for (; i + 8 <= laenge; i += 8) {
        std::uint64_t acht = 0;
        std::memcpy(&acht, text + i, 8);
        const std::uint64_t treffer = null_bytes(acht ^ masken_[0]) | null_bytes(acht ^ masken_[1]) |
                                      null_bytes(acht ^ masken_[2]) | null_bytes(acht ^ masken_[3]);
        if (treffer)
            return i + static_cast<std::size_t>(std::countr_zero(treffer) >> 3);
    }
    while (i < laenge && !Ist(text[i]))
        ++i;
    return i;
}

Versuch<std::size_t> Speicherquelle::Lesen(char* ziel, std::size_t hoechstens)
{
    const std::size_t n = std::min(hoechstens, rest_.size());
    std::memcpy(ziel, rest_.data(), n);
    rest_.remove_prefix(n);
    return n;
}

Versuch<void> Speichersenke::Schreiben(std::string_view bytes)
{
    text += bytes;
    return {};
}

Csv_Leser::Csv_Leser(Quelle& quelle, char trenner, long zeile)
    : quelle_(quelle), trenner_(trenner), besonders_(trenner), puffer_(std::make_unique<char[]>(Puffergroesse + Blick)),
      groesse_(Puffergroesse), zeile_(zeile), erstes_(zeile == 1), formelanfang_(Formelanfang)
{
    // An empty field of a plain line "begins" with the byte that ends it.
    for (const char ende : {trenner, '\n', '\r'})
        formelanfang_[static_cast<unsigned char>(ende)] = false;
}

// Moves the bytes from `behalten_ab` on to the front (growing the buffer where
// they fill it) and reads more behind them; false at the end of the input.
// Unless the end was already reached, the bytes have moved either way.
bool Csv_Leser::Nachfuellen(std::size_t behalten_ab)
{
    if (am_ende_)
        return false;
    const std::size_t behalten = ende_ - behalten_ab;
    if (behalten_ab > 0)
        std::memmove(puffer_.get(), puffer_.get() + behalten_ab, behalten);
    pos_ -= std::min(pos_, behalten_ab);
    ende_ = behalten;
    if (ende_ == groesse_) {
        auto groesser = std::make_unique<char[]>(groesse_ * 2 + Blick);
        std::memcpy(groesser.get(), puffer_.get(), ende_);
        puffer_ = std::move(groesser);
        groesse_ *= 2;
    }
    const Versuch<std::size_t> n = quelle_.Lesen(puffer_.get() + ende_, groesse_ - ende_);
    if (!n || *n == 0) {
        am_ende_ = true;
        if (!n)
            fehler_ = n.Grund();
        return false;
    }
    ende_ += *n;
    gelesen_ += *n;
    return true;
}

// Walks the record at the read position where it is one line without quotes
// or lone carriage returns, whole in the buffer: `feld` is given each field
// in turn, and the read position moves past the line. False for any other
// record, which is then read the long way; fields given until then are void.
// The line is looked at 16 bytes at a time, then only where a special byte is.
template <class Feld> bool Csv_Leser::Schlicht_Gehen(Feld&& feld)
{
    if (trenner_ == '\n' || trenner_ == '\r' || trenner_ == '"')
        return false;
    const char* const ende = puffer_.get() + ende_;
    const char* anfang = puffer_.get() + pos_;
    for (const char* block = anfang; block < ende; block += Blick) {
        std::uint32_t treffer = besonders_.Maske16(block);
        if (const auto rest = static_cast<std::size_t>(ende - block); rest < Blick)
            treffer &= (std::uint32_t{1} << rest) - 1;
        for (; treffer != 0; treffer &= treffer - 1) {
            const char* const p = block + std::countr_zero(treffer);
            if (*p == trenner_) {
                feld(std::string_view(anfang, static_cast<std::size_t>(p - anfang)));
                anfang = p + 1;
                continue;
            }
            // LF, CRLF, or a CR alone as old Macintosh files end lines; a CR
            // at the buffer's end may be followed by an LF not read yet.
            const char* zeilenumbruch = nullptr;
            if (*p == '\n')
                zeilenumbruch = p;
            else if (*p == '\r' && p + 1 < ende)
                zeilenumbruch = p[1] == '\n' ? p + 1 : p;
            if (!zeilenumbruch)
                return false; // a quote, or a CR that may be followed by an LF
            feld(std::string_view(anfang, static_cast<std::size_t>(p - anfang)));
            ++zeile_;
            pos_ = static_cast<std::size_t>(zeilenumbruch - puffer_.get()) + 1;
            return true;
        }
    }
    return false; // the line goes on past the buffer
}

// Most records are one line without quotes, whole in the buffer: split at
// the separators at once. Whether a field begins as a formula is seen here,
// where its first byte is at hand; no field of such a line begins with its
// separator or a line break.
bool Csv_Leser::Schlichte_Zeile(Csv_Datensatz& satz)
{
    if (Schlicht_Gehen([&satz](std::string_view feld) { satz.felder.push_back(feld); })) {
        bool formel = false;
        for (const std::string_view feld : satz.felder)
            formel |= formelanfang_[static_cast<unsigned char>(*feld.data())];
        satz.schlicht = !formel;
        return true;
    }
    satz.felder.clear();
    return false;
}

Versuch<bool> Csv_Leser::Zum_Datensatz()
{
    if (erstes_) {
        erstes_ = false;
        while (ende_ < 3 && Nachfuellen(pos_)) {}
        if (ende_ >= 3 && std::memcmp(puffer_.get(), "\xEF\xBB\xBF", 3) == 0)
            pos_ = 3;
    }

    // Empty lines between records are no records.
    for (;;) {
        if (pos_ == ende_ && !Nachfuellen(pos_)) {
            if (fehler_)
                return *fehler_;
            return false;
        }
        const char c = puffer_[pos_];
        if (c != '\n' && c != '\r')
            break;
        if (c == '\r' && pos_ + 1 == ende_)
            Nachfuellen(pos_);
        // CRLF is one line end, counted at its LF.
        if (c == '\n' || pos_ + 1 == ende_ || puffer_[pos_ + 1] != '\n')
            ++zeile_;
        ++pos_;
    }
    return true;
}

Versuch<bool> Csv_Leser::Feld_Lesen(std::size_t spalte, std::string_view& feld, long& zeile, std::size_t zweite,
                                    std::string_view* zweites)
{
    Versuch<bool> da = Zum_Datensatz();
    if (!da || !*da)
        return da;
    zeile = zeile_;
    std::size_t nummer = 0;
    feld = {};
    if (zweites)
        *zweites = {};
    if (Schlicht_Gehen([&](std::string_view text) {
            if (nummer == spalte)
                feld = text;
            else if (nummer == zweite)
                *zweites = text;
            ++nummer;
        }))
        return true;
    Versuch<bool> gelesen = Lesen(feldsatz_);
    if (gelesen && *gelesen) {
        const auto von = [this](std::size_t i) {
            return i < feldsatz_.felder.size() ? feldsatz_.felder[i] : std::string_view();
        };
        feld = von(spalte);
        if (zweites)
            *zweites = von(zweite);
    }
    return gelesen;
}

Versuch<bool> Csv_Leser::Lesen(Csv_Datensatz& satz)
{
    satz.felder.clear();
    satz.offenes_zitat = false;
    satz.schlicht = false;
    grenzen_.clear();
    Versuch<bool> da = Zum_Datensatz();
    if (!da || !*da)
        return da;
    satz.zeile = zeile_;

    if (Schlichte_Zeile(satz))
        return true;

    // The long way, a byte at a time: a record is fields separated by the
    // separator and ended by a line break; a field that begins with a quote
    // runs to the next lone quote, line breaks and separators included.
    Stand stand{pos_};
    for (bool weiter = true; weiter;) {
        if (stand.start + stand.r == ende_ && !Mehr(stand)) {
            if (fehler_)
                return *fehler_;
            satz.offenes_zitat = stand.zitiert;
            Feld_Ende(stand);
            break;
        }
        weiter = stand.zitiert ? Im_Zitat(stand) : Ausserhalb(stand);
    }

    pos_ = stand.start + stand.r;
    const char* basis = puffer_.get() + stand.start;
    std::size_t anfang = 0;
    for (const std::size_t grenze : grenzen_) {
        satz.felder.emplace_back(basis + anfang, grenze - anfang);
        anfang = grenze;
    }
    return true;
}

bool Csv_Leser::Mehr(Stand& stand)
{
    if (am_ende_)
        return false;
    const bool weitere = Nachfuellen(stand.start);
    stand.start = 0;
    return weitere;
}

void Csv_Leser::Feld_Ende(Stand& stand)
{
    grenzen_.push_back(stand.w);
    stand.feldanfang = stand.w;
    stand.war_zitiert = false;
}

bool Csv_Leser::Im_Zitat(Stand& stand)
{
    char* p = puffer_.get() + stand.start;
    const char c = p[stand.r];
    if (c != '"') {
        // A line break inside quotes belongs to the field: a spreadsheet
        // shows the record as one row all the same.
        p[stand.w++] = c;
        ++stand.r;
        return true;
    }
    // A quote ends the quoted part, unless a second follows: then it stands
    // for one. Which it is may lie behind the buffer.
    if (stand.start + stand.r + 1 == ende_ && Mehr(stand))
        return true;
    p = puffer_.get() + stand.start;
    if (stand.start + stand.r + 1 < ende_ && p[stand.r + 1] == '"') {
        p[stand.w++] = '"';
        stand.r += 2;
    } else {
        stand.zitiert = false;
        ++stand.r;
    }
    return true;
}

bool Csv_Leser::Ausserhalb(Stand& stand)
{
    char* p = puffer_.get() + stand.start;
    const char c = p[stand.r];
    if (c == trenner_) {
        Feld_Ende(stand);
        ++stand.r;
        return true;
    }
    if (c == '"') {
        // Only a field's first byte opens quotes; elsewhere a quote is text.
        if (stand.w == stand.feldanfang && !stand.war_zitiert)
            stand.zitiert = stand.war_zitiert = true;
        else
            p[stand.w++] = c;
        ++stand.r;
        return true;
    }
    if (c == '\n') {
        ++zeile_;
        ++stand.r;
        Feld_Ende(stand);
        return false;
    }
    if (c == '\r')
        return Wagenruecklauf(stand);
    // A run of plain text, moved down only where quotes were taken out.
    const std::size_t n = ende_ - stand.start;
    const std::size_t bis = stand.r + 1 + besonders_.Erstes(p + stand.r + 1, n - stand.r - 1);
    if (stand.w != stand.r)
        std::memmove(p + stand.w, p + stand.r, bis - stand.r);
    stand.w += bis - stand.r;
    stand.r = bis;
    return true;
}

bool Csv_Leser::Wagenruecklauf(Stand& stand)
{
    // CRLF ends the record, and so does a CR alone, as old Macintosh files
    // end lines. Which it is may lie behind the buffer.
    if (stand.start + stand.r + 1 == ende_ && Mehr(stand))
        return true;
    const char* p = puffer_.get() + stand.start;
    const bool crlf = stand.start + stand.r + 1 < ende_ && p[stand.r + 1] == '\n';
    ++zeile_;
    stand.r += crlf ? 2 : 1;
    Feld_Ende(stand);
    return false;
}

Csv_Schreiber::Csv_Schreiber(Senke& senke, char trenner)
    : senke_(senke), trenner_(trenner), zitieren_(trenner), puffer_(std::make_unique<char[]>(Schreibgrenze * 2)),
      groesse_(Schreibgrenze * 2)
{
}

void Csv_Schreiber::Wachsen(std::size_t mehr)
{
    const std::size_t neu = std::max(groesse_ * 2, laenge_ + mehr);
    auto groesser = std::make_unique<char[]>(neu);
    std::memcpy(groesser.get(), puffer_.get(), laenge_);
    puffer_ = std::move(groesser);
    groesse_ = neu;
}

void Csv_Schreiber::Feld_Schreiben(std::string_view feld, bool formelschutz)
{
    // Quoted, the field is at most twice as long, and two quotes and the
    // apostrophe longer.
    char* p = Platz(feld.size() * 2 + 4);
    if (!erstes_)
        *p++ = trenner_;
    erstes_ = false;
    const bool zitiert = zitieren_.Erstes(feld.data(), feld.size()) != feld.size();
    if (zitiert)
        *p++ = '"';
    if (formelschutz)
        *p++ = '\'';
    if (!zitiert) {
        // Most fields are a few bytes: a call to memcpy costs more.
        if (feld.size() <= 16) {
            for (const char c : feld)
                *p++ = c;
        } else {
            std::memcpy(p, feld.data(), feld.size());
            p += feld.size();
        }
    } else {
        for (const char c : feld) {
            if (c == '"')
                *p++ = '"';
            *p++ = c;
        }
        *p++ = '"';
    }
    laenge_ = static_cast<std::size_t>(p - puffer_.get());
}

void Csv_Schreiber::Schlichtes_Feld(std::string_view feld)
{
    char* p = Platz(feld.size() + 1);
    if (!erstes_)
        *p++ = trenner_;
    erstes_ = false;
    // Most fields are a few bytes: a call to memcpy costs more.
    if (feld.size() <= 16) {
        for (const char c : feld)
            *p++ = c;
    } else {
        std::memcpy(p, feld.data(), feld.size());
        p += feld.size();
    }
    laenge_ = static_cast<std::size_t>(p - puffer_.get());
}

void Csv_Schreiber::Zeilenende()
{
    *Platz(1) = '\n';
    ++laenge_;
    erstes_ = true;
    if (laenge_ >= Schreibgrenze)
        Ausschreiben();
}

void Csv_Schreiber::Ausschreiben()
{
    if (!fehler_ && laenge_ > 0) {
        if (const Versuch<void> geschrieben = senke_.Schreiben({puffer_.get(), laenge_}); !geschrieben)
            fehler_ = geschrieben.Grund();
    }
    laenge_ = 0;
}

Versuch<void> Csv_Schreiber::Beenden()
{
    Ausschreiben();
    if (fehler_)
        return *fehler_;
    return {};
}
