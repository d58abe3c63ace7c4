#pragma once

// The columns a rated register gains, described once: their names, which
// hold numbers and with how many decimals. Every writer of a rated register,
// the register window's table and its copies take them from here.

#include "register/Zeilenbewertung.h"

#include <cstddef>
#include <span>
#include <string>
#include <string_view>
#include <vector>

enum class Ergebnisfeld {
    MAK_Text,
    WGK_Text,
    R_Text,
    Norm_MAK,
    Norm_WGK,
    Norm_R,
    QBW,
    KMR,
    Datenluecken,
    Begruendung,
    Fehler
};

struct Ergebnisspalte {
    Ergebnisfeld feld;
    std::string_view name;
    int nachkomma;   // decimals of a number column; -1 for a text column
    bool im_fenster; // the register window shows it (the texts repeat the register's own columns)
    bool Zahl() const { return nachkomma >= 0; }
};

// The result columns in the order a rated register has them; the KMR mark
// ("ja"/"nein"), the data gaps ("Datenlücken": "WGK, Einstufung") and the
// reasons ("Begründung") only where the full record is asked for.
std::span<const Ergebnisspalte> Ergebnisspalten(bool vollstaendig);

// The register's own columns of a header (their indices): all but the result
// columns of a rated register read again, named as they are (in any case,
// blanks ignored). "KMR" is a result column only right after "QBW", where it
// is written: a register's own KMR column elsewhere is its own.
std::vector<std::size_t> Eigene_Spalten(std::span<const std::string_view> kopf);

// The text of any column for a row, with `dezimal` as decimal separator:
// for a rated row its results, for one that could not be rated its message
// in "Fehler" and nothing elsewhere. The text lies in `zeile` or, where it
// is made here, in `puffer`.
std::string_view Ergebnistext(const Zeilenergebnis& zeile, const Ergebnisspalte& spalte, Dezimalzeichen dezimal,
                              std::string& puffer);

// The number of a number column (Ergebnisspalte::Zahl) for a rated row;
// NaN for a row that was not rated.
double Ergebniszahl(const Zeilenergebnis& zeile, Ergebnisfeld feld);

// For writers that put texts straight where they go: the text of a rated
// row's column made of its values (every column but the reasons and
// "Fehler") into `ziel`, which has room for Ergebnistext_Max bytes; gives its
// length.
std::size_t Ergebnistext_Max(const Zeilenergebnis& zeile, const Ergebnisspalte& spalte);
std::size_t Ergebnistext_Schreiben(const Zeilenergebnis& zeile, const Ergebnisspalte& spalte, Dezimalzeichen dezimal,
                                   char* ziel);
