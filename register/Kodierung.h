#pragma once

// Text of registers: UTF-8, or Windows-1252 where the bytes are not valid
// UTF-8 (older spreadsheet exports); and how texts compare where case does
// not count: column names, searching, ordering. Case is folded in one place,
// Klein, for ASCII and the German umlauts.

#include <optional>
#include <string>
#include <string_view>

bool Ist_Utf8(std::string_view text);
bool Ist_Ascii(std::string_view text);

// Where a text is UTF-8 that a program read as Windows-1252 and wrote as
// UTF-8 again ("Ã¤" for "ä"): the text as it was; else nothing.
std::optional<std::string> Zweifach_Kodiert(std::string_view text);

// The text as UTF-8 into `ziel`: a copy where it is valid UTF-8, else read as
// Windows-1252.
void Als_Utf8(std::string_view text, std::string& ziel);
std::string Als_Utf8(std::string_view text);

constexpr bool Ziffer(char c)
{
    return c >= '0' && c <= '9';
}

// An ASCII letter in lower case; any other byte as it is.
constexpr char Klein(char c)
{
    return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c;
}

// The letter at `i` in lower case, `i` moved past it: one byte, or for Ä Ö
// Ü ä ö ü the two bytes of the small umlaut, or with `grundbuchstabe` its
// base letter a o u. `zweites` is 0 where it is one byte.
struct Gefaltet {
    char erstes;
    char zweites;
};
Gefaltet Klein(std::string_view text, std::size_t& i, bool grundbuchstabe);

// Case and blanks do not count: letters in lower case, spaces, tabs and
// no-break spaces removed. "  R-SÄTZE " and "r-sätze" give the same key, as
// do "MAK [mg/m³]" and "mak[mg/m³]".
std::string Schluessel(std::string_view text);

// Whether `text` holds `gesucht`, case ignored; `gesucht` comes from
// Suchtext.
bool Enthaelt(std::string_view text, std::string_view gesucht);
std::string Suchtext(std::string_view text);

// Orders texts as a reader of German expects: case ignored, ä as a, ö as o,
// ü as u, ß as ss; where that makes them equal, by their bytes.
int Textvergleich(std::string_view a, std::string_view b);
