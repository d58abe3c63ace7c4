#pragma once

// Text of the register files: UTF-8, or Windows-1252 where the bytes are not
// valid UTF-8 (older spreadsheet exports).

#include <string>
#include <string_view>

bool IstUtf8(std::string_view text);

// The text as UTF-8: unchanged where it is valid UTF-8, else read as
// Windows-1252.
std::string AlsUtf8(std::string_view text);

// The text without the blanks and tabs around it.
std::string_view Getrimmt(std::string_view text);

// For comparing column names: blanks around removed, letters in lower case
// (ASCII and the German capitals Ä, Ö, Ü).
std::string Spaltenschluessel(std::string_view name);
