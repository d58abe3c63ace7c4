#pragma once

// Blanks around a text that people type or spreadsheets export: spaces and
// tabs, nothing else.

#include <string_view>

constexpr bool Ist_Leerraum(char c)
{
    return c == ' ' || c == '\t';
}

constexpr std::string_view Getrimmt(std::string_view text)
{
    while (!text.empty() && Ist_Leerraum(text.front()))
        text.remove_prefix(1);
    while (!text.empty() && Ist_Leerraum(text.back()))
        text.remove_suffix(1);
    return text;
}
