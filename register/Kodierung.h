#pragma once

// Text of registers: UTF-8, or Windows-1252 where the bytes are not valid
// UTF-8 (older spreadsheet exports); and the keys column names are compared
// by.

#include <string>
#include <string_view>

bool IstUtf8(std::string_view text);
bool IstAscii(std::string_view text);

// The text as UTF-8 into `ziel`: a copy where it is valid UTF-8, else read as
// Windows-1252.
void AlsUtf8(std::string_view text, std::string& ziel);
std::string AlsUtf8(std::string_view text);

// Case and blanks do not count: letters in lower case (ASCII and the German
// capitals Ä, Ö, Ü), spaces, tabs and no-break spaces removed.
// "  R-SÄTZE " and "r-sätze" give the same key, as do "MAK [mg/m³]" and
// "mak[mg/m³]".
std::string Schluessel(std::string_view text);
