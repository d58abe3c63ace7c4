#pragma once

// Formulas in CSV. A spreadsheet that opens a CSV file takes a field that
// begins with =, +, -, @, a tab or a carriage return for a formula and
// evaluates it (=HYPERLINK(…), +cmd|' /C calc'!A0). Every such field is
// written with an apostrophe in front, which spreadsheets take for "text"
// and do not show, and read back without it, so that a file written and read
// again holds the same texts. Numbers (-12,5, +3, -1e-4) and the dashes that
// say "no value" are no formulas and stay as they are.

#include <array>
#include <string_view>

// The bytes a field needs a second look for where it begins with one: a
// formula's first bytes and the apostrophe.
inline constexpr std::array<bool, 256> Formelanfang = [] {
    std::array<bool, 256> tabelle{};
    for (const char c : std::string_view("=+-@\t\r'"))
        tabelle[static_cast<unsigned char>(c)] = true;
    return tabelle;
}();

// Whether a field is written with one apostrophe more in front: after the
// apostrophes it begins with, it begins as a formula, and it is no number
// (either decimal separator, the other one grouping thousands) nor a dash.
// A text that begins with apostrophes so gains one, and reads back as it is.
bool Formelschutz_Noetig(std::string_view feld);

// Formelschutz_Noetig for a field that mostly begins otherwise: the first
// byte decides at once.
inline bool Formel(std::string_view feld)
{
    return !feld.empty() && Formelanfang[static_cast<unsigned char>(feld.front())] && Formelschutz_Noetig(feld);
}

// A field as read: without the apostrophe a writer put in front of it.
inline std::string_view Formelschutz_Entfernen(std::string_view feld)
{
    return feld.size() > 1 && feld.front() == '\'' && Formelschutz_Noetig(feld.substr(1)) ? feld.substr(1) : feld;
}
