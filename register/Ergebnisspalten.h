#pragma once

// The columns a rated register gains, described once: their names, which
// hold numbers and with how many decimals. Every writer of a rated register,
// the register window's table and its copies take them from here.

#include "register/Zeilenbewertung.h"

#include <cstddef>
#include <span>
#include <string>
#include <string_view>

enum class Ergebnisfeld { MAK_Text, WGK_Text, R_Text, Norm_MAK, Norm_WGK, Norm_R, QBW, Begruendung, Fehler };

struct Ergebnisspalte {
    Ergebnisfeld feld;
    std::string_view name;
    int nachkomma;   // decimals of a number column; -1 for a text column
    bool im_fenster; // the register window shows it (the texts repeat the register's own columns)
    bool Zahl() const { return nachkomma >= 0; }
};

// The result columns in the order a rated register has them, the reasons
// ("Begründung") only where asked for.
std::span<const Ergebnisspalte> Ergebnisspalten(bool begruendung);

// Whether a header's name is one of the result columns (in any case, blanks
// ignored): a rated register read again.
bool Ist_Ergebnisspalte(std::string_view name);

// The text of any column for a row, with `dezimal` as decimal separator:
// for a rated row its results, for one that could not be rated its message
// in "Fehler" and nothing elsewhere. The text lies in `zeile` or, where it
// is made here, in `puffer`.
std::string_view Ergebnistext(const Zeilenergebnis& zeile, const Ergebnisspalte& spalte, Dezimalzeichen dezimal,
                              std::string& puffer);

// For writers that put texts straight where they go: the text of a rated
// row's column made of its values (every column but the reasons and
// "Fehler") into `ziel`, which has room for Ergebnistext_Max bytes; gives its
// length.
std::size_t Ergebnistext_Max(const Zeilenergebnis& zeile, const Ergebnisspalte& spalte);
std::size_t Ergebnistext_Schreiben(const Zeilenergebnis& zeile, const Ergebnisspalte& spalte, Dezimalzeichen dezimal,
                                   char* ziel);
