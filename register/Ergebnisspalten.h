#pragma once

// The columns a rated register gains, described once: their names, which
// hold numbers and with how many decimals. Every writer of a rated register,
// the register window's table and its copies take them from here.

#include "register/Zeilenbewertung.h"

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
// for a rated row its results (the scores as the evaluation wrote them),
// for one that could not be rated its message in "Fehler" and nothing
// elsewhere. The row's texts must have been made with the same separator.
// The text lies in `zeile` or, where it is made here, in `puffer`.
std::string_view Ergebnistext(const Zeilenergebnis& zeile, const Ergebnisspalte& spalte, char dezimal,
                              std::string& puffer);
