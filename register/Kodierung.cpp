/*
 * Tells ASCII, UTF-8 and Windows-1252 text apart, converts to UTF-8, and folds case for keys,
 * searching and ordering. The UTF-8 check skips leading ASCII quickly and then validates byte by
 * byte; both the repair of doubly encoded text and the conversion rest on it. The comparing
 * functions all step through their text with the two-byte aware Klein, which moves the position
 * itself, so they agree on what counts as the same letter.
 */
#include "register/Kodierung.h"

#include <algorithm>
#include <array>
#include <cstdint>
#include <cstring>

namespace {

// Windows-1252 0x80..0x9F; 0 where the code page leaves the byte undefined.
constexpr std::array<std::uint16_t, 32> Cp1252_80 = {0x20AC, 0,      0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021,
                                                     0x02C6, 0x2030, 0x0160, 0x2039, 0x0152, 0,      0x017D, 0,
                                                     0,      0x2018, 0x2019, 0x201C, 0x201D, 0x2022, 0x2013, 0x2014,
                                                     0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0,      0x017E, 0x0178};

// Writes one to three bytes, enough for code points below 0x10000, which covers Windows-1252 and
// U+FFFD. U+20AC becomes E2 82 AC.
void Utf8Anhaengen(std::string& ziel, std::uint32_t punkt)
{
    if (punkt < 0x80) {
        ziel += static_cast<char>(punkt);
    } else if (punkt < 0x800) {
        ziel += static_cast<char>(0xC0 | (punkt >> 6));
        ziel += static_cast<char>(0x80 | (punkt & 0x3F));
    } else {
        ziel += static_cast<char>(0xE0 | (punkt >> 12));
        ziel += static_cast<char>(0x80 | ((punkt >> 6) & 0x3F));
        ziel += static_cast<char>(0x80 | (punkt & 0x3F));
    }
}

// Where the first byte of 0x80 or above is; most register text is ASCII.
std::size_t Erstes_Nicht_Ascii(std::string_view text)
{
    std::size_t i = 0;
    for (; i + 8 <= text.size(); i += 8) {
        std::uint64_t acht = 0;
        std::memcpy(&acht, text.data() + i, 8);
        // The mask tests the top bit of eight bytes at once, so byte order does not matter. On a
        // hit the loop below finds the exact byte; it also handles the last bytes, fewer than
        // eight.
        if (acht & 0x8080808080808080ULL)
            break;
    }
    while (i < text.size() && static_cast<unsigned char>(text[i]) < 0x80)
        ++i;
    return i;
}

} // namespace

bool Ist_Ascii(std::string_view text)
{
    return Erstes_Nicht_Ascii(text) == text.size();
}

bool Ist_Utf8(std::string_view text)
{
    std::size_t i = Erstes_Nicht_Ascii(text);
    const std::size_t n = text.size();
    while (i < n) {
        const auto b = static_cast<unsigned char>(text[i]);
        if (b < 0x80) {
            ++i;
            continue;
        }
        int folge = 0;
        std::uint32_t punkt = 0;
        // C0 and C1 could only begin overlong forms and F5 upwards only values past U+10FFFF, so
        // neither is accepted as a first byte.
        if (b >= 0xC2 && b <= 0xDF)
            folge = 1, punkt = b & 0x1F;
        else if (b >= 0xE0 && b <= 0xEF)
            folge = 2, punkt = b & 0x0F;
        else if (b >= 0xF0 && b <= 0xF4)
            folge = 3, punkt = b & 0x07;
        else
            return false;
        // The bytes left include the first one, so a sequence cut off at the end of the text is
        // refused before its missing bytes are read.
        if (n - i <= static_cast<std::size_t>(folge))
            return false;
        for (int k = 1; k <= folge; ++k) {
            const auto f = static_cast<unsigned char>(text[i + static_cast<std::size_t>(k)]);
            if ((f & 0xC0) != 0x80)
                return false;
            punkt = (punkt << 6) | (f & 0x3F);
        }
        // Overlong forms, surrogates and values past U+10FFFF are not UTF-8.
        if ((folge == 2 && (punkt < 0x800 || (punkt >= 0xD800 && punkt <= 0xDFFF))) ||
            (folge == 3 && (punkt < 0x10000 || punkt > 0x10FFFF)))
            return false;
        i += static_cast<std::size_t>(folge) + 1;
    }
    return true;
}

std::optional<std::string> Zweifach_Kodiert(std::string_view text)
{
    // Plain ASCII would come back unchanged, so there is nothing to undo. Valid UTF-8 is needed
    // because the loop below reads following bytes without checking that they exist.
    if (Ist_Ascii(text) || !Ist_Utf8(text))
        return std::nullopt;
    // Each character back to the byte Windows-1252 gives it.
    std::string bytes;
    for (std::size_t i = 0; i < text.size();) {
        const auto b = static_cast<unsigned char>(text[i]);
        std::uint32_t punkt = b;
        std::size_t laenge = 1;
        if (b >= 0xE0)
            punkt = b & 0x0F, laenge = 3;
        else if (b >= 0xC0)
            punkt = b & 0x1F, laenge = 2;
        for (std::size_t k = 1; k < laenge; ++k)
            punkt = (punkt << 6) | (static_cast<unsigned char>(text[i + k]) & 0x3F);
        i += laenge;
        // In these ranges code point and Windows-1252 byte are the same. C3 83 C2 A4 decodes to
        // U+00C3 and U+00A4, giving the bytes C3 A4, which are "ä".
        if (punkt < 0x80 || (punkt >= 0xA0 && punkt < 0x100)) {
            bytes += static_cast<char>(punkt);
            continue;
        }
        const auto* stelle = std::find(Cp1252_80.begin(), Cp1252_80.end(), punkt);
        if (punkt == 0 || stelle == Cp1252_80.end())
            return std::nullopt;
        // The position in the table gives the byte: U+20AC stands first and becomes 0x80.
        bytes += static_cast<char>(0x80 + (stelle - Cp1252_80.begin()));
    }
    // Text encoded only once usually fails here: a lone "ä" gives the single byte E4, which is not
    // UTF-8, so the caller gets nothing.
    if (!Ist_Utf8(bytes))
        return std::nullopt;
    return bytes;
}

// `text` must not point into `ziel`, which is cleared before the bytes are converted.
void Als_Utf8(std::string_view text, std::string& ziel)
{
    if (Ist_Utf8(text)) {
        ziel.assign(text);
        return;
    }
    ziel.clear();
    ziel.reserve(text.size() + text.size() / 4);
    for (char c : text) {
        const auto b = static_cast<unsigned char>(c);
        std::uint32_t punkt = b;
        // Only 0x80 to 0x9F need the table; from 0xA0 on the byte is its own code point. Undefined
        // bytes become the replacement character U+FFFD.
        if (b >= 0x80 && b < 0xA0)
            punkt = Cp1252_80[b - 0x80] ? Cp1252_80[b - 0x80] : 0xFFFD;
        Utf8Anhaengen(ziel, punkt);
    }
}

std::string Als_Utf8(std::string_view text)
{
    std::string utf8;
    Als_Utf8(text, utf8);
    return utf8;
}

Gefaltet Klein(std::string_view text, std::size_t& i, bool grundbuchstabe)
{
    const char c = text[i++];
    if (c == '\xC3' && i < text.size()) {
        // Ä Ö Ü are C3 84, C3 96, C3 9C; their small letters 0x20 above.
        const auto folgt = static_cast<unsigned char>(text[i]);
        // 9F is left out of the shift because it is ß, which has no small form here. Other letters
        // behind C3, such as É, pass through unchanged, one byte per call.
        const auto klein = static_cast<unsigned char>(folgt >= 0x80 && folgt <= 0x9E ? folgt + 0x20 : folgt);
        if (klein == 0xA4 || klein == 0xB6 || klein == 0xBC) {
            ++i;
            if (grundbuchstabe)
                return {klein == 0xA4 ? 'a' : (klein == 0xB6 ? 'o' : 'u'), '\0'};
            return {c, static_cast<char>(klein)};
        }
    }
    return {Klein(c), '\0'};
}

std::string Schluessel(std::string_view text)
{
    std::string schluessel;
    schluessel.reserve(text.size());
    for (std::size_t i = 0; i < text.size();) {
        if (text[i] == ' ' || text[i] == '\t') {
            ++i;
            continue;
        }
        // Tested before folding, which would otherwise copy both bytes into the key.
        if (text.substr(i, 2) == "\xC2\xA0") { // no-break space
            i += 2;
            continue;
        }
        const Gefaltet g = Klein(text, i, false);
        schluessel += g.erstes;
        if (g.zweites)
            schluessel += g.zweites;
    }
    return schluessel;
}

std::string Suchtext(std::string_view text)
{
    std::string gefaltet;
    for (std::size_t i = 0; i < text.size();) {
        const Gefaltet g = Klein(text, i, false);
        gefaltet += g.erstes;
        if (g.zweites)
            gefaltet += g.zweites;
    }
    return gefaltet;
}

bool Enthaelt(std::string_view text, std::string_view gesucht)
{
    if (gesucht.empty())
        return true;
    // Folding keeps the byte length, so a start with fewer bytes left than `gesucht` has cannot
    // match. The text is folded as it is compared, without a copy.
    for (std::size_t start = 0; start + gesucht.size() <= text.size(); ++start) {
        std::size_t i = start;
        std::size_t k = 0;
        while (k < gesucht.size() && i < text.size()) {
            const Gefaltet g = Klein(text, i, false);
            // An umlaut must match with both its bytes; `k` then moves on by two, while Klein has
            // already moved `i`.
            if (gesucht[k] != g.erstes || (g.zweites && (k + 1 >= gesucht.size() || gesucht[k + 1] != g.zweites)))
                break;
            k += g.zweites ? 2 : 1;
        }
        if (k == gesucht.size())
            return true;
    }
    return false;
}

int Textvergleich(std::string_view a, std::string_view b)
{
    std::size_t i = 0;
    std::size_t k = 0;
    // ß compares as "ss": one of its two letters may still be pending.
    int sz_a = 0;
    int sz_b = 0;
    // Gives the next letter to compare. ß is caught before Klein, which does not know it, and
    // leaves a second s pending, so "Straße" and "STRASSE" yield the same letters.
    const auto naechster = [](std::string_view text, std::size_t& pos, int& sz) {
        if (sz) {
            --sz;
            return 's';
        }
        if (text.substr(pos, 2) == "\xC3\x9F") {
            pos += 2;
            sz = 1;
            return 's';
        }
        return Klein(text, pos, true).erstes;
    };
    // A pending s counts as text left, or "ß" would end one letter before "ss".
    while ((i < a.size() || sz_a) && (k < b.size() || sz_b)) {
        const char ca = naechster(a, i, sz_a);
        const char cb = naechster(b, k, sz_b);
        if (ca != cb)
            return static_cast<unsigned char>(ca) < static_cast<unsigned char>(cb) ? -1 : 1;
    }
    const bool a_rest = i < a.size() || sz_a;
    const bool b_rest = k < b.size() || sz_b;
    if (a_rest != b_rest)
        return a_rest ? 1 : -1;
    // Reached when all letters agree: "a" comes before "ä", and 0 is returned only for identical
    // texts.
    const int bytes = a.compare(b);
    return bytes < 0 ? -1 : (bytes > 0 ? 1 : 0);
}
