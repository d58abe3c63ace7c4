#pragma once

// What the reading of a CSV header saw, for the message where the header
// will not do: a wrong encoding or field separator gives the same message as
// a missing column, and only what was seen tells them apart.

#include <string>
#include <string_view>

// A sentence on the header at the start of `anfang`, the register's first
// bytes (the UTF-8 a UTF-16 file with its byte order mark stands for, where
// `utf16`), read with `trenner`: the encoding and the separator, and the
// fields they gave; a separator among ;, tab and , that would give more;
// bytes that look like UTF-16 without its byte order mark. `trenner_option`
// is how the user names a separator ("--trennzeichen"), empty where the
// reader chose it itself. Empty where there is no header at all.
std::string Kopfbefund(std::string_view anfang, bool utf16, char trenner, std::string_view trenner_option);

// Bytes with a NUL at every other place: Latin text in UTF-16 without its
// byte order mark, which no reading as UTF-8 or Windows-1252 makes sense of.
bool Wie_Utf16_Ohne_Bom(std::string_view anfang);
