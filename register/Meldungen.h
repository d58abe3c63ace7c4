#pragma once

// The German messages about a register's rows: several joined into one,
// quoted texts, and what a source says of one cell.

#include <cstddef>
#include <string>
#include <string_view>

// 'text', as messages quote what they found; a long one cut with "…", and
// control characters but the tab shown as \0, \n, \r, \x01 …, so that no
// message is cut or broken where it is shown. The text itself stays as it is.
std::string Zitiert(std::string_view text);

// Adds one message to those of a row; past a few thousand characters only
// "…" says there are more.
void Meldung_Anhaengen(std::string& meldung, std::string_view teil);

// A spreadsheet's name of a column counted from 0: "A", "Z", "AA", "XFD".
std::string Spaltenname(std::size_t spalte);

// "Zelle B5 <text>": what a source says of one cell of a row (the column
// counted from 0, the row as the source counts it).
std::string Zellmeldung(std::size_t spalte, long zeile, std::string_view text);

// Takes what a source said of this cell out of a row's messages.
void Zellmeldung_Entfernen(std::string& meldung, std::size_t spalte, long zeile);
