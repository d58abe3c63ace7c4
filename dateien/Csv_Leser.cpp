#include "dateien/Csv_Leser.h"

#include "register/Kodierung.h"

#include <algorithm>
#include <bit>
#include <cstring>

namespace {

// Each thread that reads a section holds one, and the memory it touched
// stays with that thread's heap while the program runs: the register window
// reads on as many threads as there are processors. Half as large, it reads
// as fast; a record longer than it grows it.
constexpr std::size_t Puffergroesse = std::size_t{1} << 15;
constexpr std::size_t Blick = Csv_Sonderzeichen::Blick;

} // namespace

Versuch<std::size_t> Speicherquelle::Lesen(char* ziel, std::size_t hoechstens)
{
    const std::size_t n = std::min(hoechstens, rest_.size());
    std::memcpy(ziel, rest_.data(), n);
    rest_.remove_prefix(n);
    return n;
}

Versuch<bool> Lesen_Bis(Quelle& quelle, std::string& text, std::size_t bis)
{
    while (text.size() < bis) {
        const std::size_t bisher = text.size();
        text.resize(std::min(bis, bisher + (std::size_t{1} << 16)));
        const Versuch<std::size_t> gelesen = quelle.Lesen(text.data() + bisher, text.size() - bisher);
        text.resize(bisher + (gelesen ? *gelesen : 0));
        if (!gelesen)
            return gelesen.Grund();
        if (*gelesen == 0)
            return true;
    }
    return false;
}

std::unique_ptr<Quelle> Textbereiche::Bereich(std::uint64_t anfang, std::uint64_t ende)
{
    const std::uint64_t groesse = text_.size();
    const std::uint64_t von = std::min(anfang, groesse);
    const std::uint64_t bis = std::min(ende, groesse);
    return std::make_unique<Speicherquelle>(
        std::string_view(text_.data() + von, static_cast<std::size_t>(bis - std::min(bis, von))));
}

Csv_Leser::Csv_Leser(Quelle& quelle, char trenner, long zeile)
    : quelle_(quelle), trenner_(trenner), besonders_(trenner),
      puffer_(std::make_unique_for_overwrite<char[]>(Puffergroesse + Blick)), groesse_(Puffergroesse), zeile_(zeile),
      erstes_(zeile == 1), formelanfang_(Formelanfang)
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
        auto groesser = std::make_unique_for_overwrite<char[]>(groesse_ * 2 + Blick);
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

Satzgrenze Letzte_Satzgrenze(std::string_view bytes, char trenner)
{
    const char* const p = bytes.data();
    const std::size_t n = bytes.size();
    Satzgrenze grenze;
    // Without quotes and carriage returns, every LF ends a line and the last
    // one a record: told at the speed of memchr.
    if (!std::memchr(p, '"', n) && !std::memchr(p, '\r', n)) {
        if (const void* letztes = ::memrchr(p, '\n', n)) {
            grenze.ende = static_cast<std::size_t>(static_cast<const char*>(letztes) - p) + 1;
            grenze.zeilen = static_cast<long>(std::count(p, p + grenze.ende, '\n'));
        }
        return grenze;
    }
    const Csv_Sonderzeichen besonders(trenner);
    long zeilen = 0;
    bool feldanfang = true; // only a field's first byte opens quotes
    for (std::size_t i = 0; i < n;) {
        const char c = p[i];
        if (c == '"' && feldanfang) {
            // To the quote that ends the quoted part; two stand for one.
            for (std::size_t j = i + 1;; j += 2) {
                const void* zitat = std::memchr(p + j, '"', n - j);
                if (!zitat)
                    return grenze;
                j = static_cast<std::size_t>(static_cast<const char*>(zitat) - p);
                // Whether it ends the quotes lies behind the bytes.
                if (j + 1 == n)
                    return grenze;
                if (p[j + 1] != '"') {
                    i = j + 1;
                    break;
                }
            }
            feldanfang = false;
        } else if (c == trenner) {
            feldanfang = true;
            ++i;
        } else if (c == '\n' || c == '\r') {
            // CRLF is one line end; whether an LF follows a CR at the end
            // lies behind the bytes.
            if (c == '\r' && i + 1 == n)
                return grenze;
            i += c == '\r' && p[i + 1] == '\n' ? 2 : 1;
            grenze = {i, ++zeilen};
            feldanfang = true;
        } else {
            feldanfang = false;
            ++i;
            i += besonders.Erstes(p + i, n - i);
        }
    }
    return grenze;
}

Csv_Zeilenquelle::Csv_Zeilenquelle(Quelle& quelle, char trenner, long zeile) : leser_(quelle, trenner, zeile)
{
}

Versuch<bool> Csv_Zeilenquelle::Naechste(Rohzeile& zeile)
{
    Versuch<bool> gelesen = leser_.Lesen(satz_);
    if (!gelesen || !*gelesen)
        return gelesen;
    // The encoding is decided field by field: the input is read as a
    // stream, and one field in Windows-1252 says nothing of the others. The
    // fields lie one after the other: where all of them together are ASCII,
    // there is nothing to decide.
    const std::string_view alle(satz_.felder.front().data(),
                                static_cast<std::size_t>(satz_.felder.back().data() + satz_.felder.back().size() -
                                                         satz_.felder.front().data()));
    zeile.schlichte_zeile = satz_.schlicht ? alle : std::string_view();
    if (!Ist_Ascii(alle)) {
        zeile.schlichte_zeile = {};
        if (umgewandelt_.size() < satz_.felder.size())
            umgewandelt_.resize(satz_.felder.size());
        for (std::size_t i = 0; i < satz_.felder.size(); ++i) {
            if (!Ist_Utf8(satz_.felder[i])) {
                Als_Utf8(satz_.felder[i], umgewandelt_[i]);
                satz_.felder[i] = umgewandelt_[i];
            }
        }
    }
    // What a writer made inert is read as it was; a plain line holds no such
    // field.
    if (!satz_.schlicht)
        for (std::string_view& feld : satz_.felder)
            feld = Formelschutz_Entfernen(feld);
    zeile.felder = satz_.felder;
    zeile.werte = {};
    zeile.meldung = satz_.offenes_zitat ? "Anführungszeichen nicht geschlossen" : "";
    zeile.zeile = satz_.zeile;
    zeile.ausgelassen = 0;
    return true;
}

char Trennzeichen_Erkennen(std::string_view anfang)
{
    std::array<std::size_t, 3> anzahl{};
    constexpr std::array<char, 3> Kandidaten = {';', '\t', ','};
    bool zitiert = false;
    for (const char c : anfang) {
        if (c == '"')
            zitiert = !zitiert;
        else if (!zitiert && (c == '\n' || c == '\r'))
            break;
        else if (!zitiert)
            for (std::size_t i = 0; i < Kandidaten.size(); ++i)
                anzahl[i] += c == Kandidaten[i];
    }
    std::size_t beste = 0;
    for (std::size_t i = 1; i < Kandidaten.size(); ++i)
        if (anzahl[i] > anzahl[beste])
            beste = i;
    return Kandidaten[beste];
}
