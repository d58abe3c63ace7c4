/*
 * Builds CSV records in a growing memory buffer, passes them to a sink in large pieces, and scans
 * text for the four bytes that force a field into quotes. Each field first secures room, then puts
 * the separator in front of itself unless it opens the record. Closing a record hands the buffer
 * on once it is full enough. Beenden has to come last: it sends what is still buffered and reports
 * a write that failed earlier.
 */
#include "register/Csv_Schreiber.h"

#include <algorithm>
#include <bit>
#include <cstring>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace {

// Compared with the fill only at a record's end. The buffer starts at twice this, so a record
// begins with more than 16384 bytes free before anything must grow.
constexpr std::size_t Schreibgrenze = std::size_t{1} << 14;

} // namespace

Csv_Sonderzeichen::Csv_Sonderzeichen(char trenner)
{
    zeichen_ = {trenner, '"', '\n', '\r'};
    for (std::size_t i = 0; i < zeichen_.size(); ++i) {
        // The product repeats the byte in all eight places, ',' (0x2C) giving 0x2C2C2C2C2C2C2C2C;
        // XOR with it turns each matching byte of a word to zero.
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
    // One bit per byte, text[0] in bit 0; the upper 16 bits stay zero.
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
        // Copied because `text + i` need not be aligned for a 64-bit read.
        std::memcpy(&acht, text + i, 8);
        const std::uint64_t treffer = null_bytes(acht ^ masken_[0]) | null_bytes(acht ^ masken_[1]) |
                                      null_bytes(acht ^ masken_[2]) | null_bytes(acht ^ masken_[3]);
        // A match in byte 3 sets bit 31, and 31 >> 3 is 3 again.
        if (treffer)
            return i + static_cast<std::size_t>(std::countr_zero(treffer) >> 3);
    }
    // Up to seven bytes remain, too few for a whole word.
    while (i < laenge && !Ist(text[i]))
        ++i;
    return i;
}

Versuch<void> Speichersenke::Schreiben(std::string_view bytes)
{
    text += bytes;
    return {};
}

Csv_Schreiber::Csv_Schreiber(Senke& senke, char trenner)
    : senke_(senke), trenner_(trenner), zitieren_(trenner),
      puffer_(std::make_unique_for_overwrite<char[]>(Schreibgrenze * 2)), groesse_(Schreibgrenze * 2)
{
}

void Csv_Schreiber::Wachsen(std::size_t mehr)
{
    // Doubling alone may not do for one long field: with 30000 of 32768 bytes used and 40000
    // wanted, 70000 wins over 65536.
    const std::size_t neu = std::max(groesse_ * 2, laenge_ + mehr);
    auto groesser = std::make_unique_for_overwrite<char[]>(neu);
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
    // Goes inside the opening quote, so that it is read as part of the field.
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
        // The field a"b comes out as "a""b".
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
    // Platz only reserves, so the length has to be advanced here.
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
    // Emptied after a failure too, so that further records don't pile up in memory.
    laenge_ = 0;
}

Versuch<void> Csv_Schreiber::Beenden()
{
    Ausschreiben();
    // The failure is kept, so a second call reports it again.
    if (fehler_)
        return *fehler_;
    return {};
}
