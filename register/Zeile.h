#pragma once

// Rating one row of a register: its rated fields read by the rules of
// Felder.h, then the evaluation; or the German messages that say why not.

#include "evaluation/Bew_Berechnen.h"
#include "register/Felder.h"
#include "register/Spalten.h"

#include <optional>
#include <span>
#include <string>
#include <string_view>

// One row as a source gives it.
struct Rohzeile {
    std::span<const std::string_view> felder; // UTF-8, valid until the source's next row
    // Per field, the value of a cell that holds a number (spreadsheets); NaN
    // for the others. Empty where the source has text only (CSV).
    std::span<const double> zahlen;
    std::string_view meldung; // a fault of the row as a whole; such a row is not rated
    long zeile = 0;           // where the row starts in the source, for messages
    // No field holds the source's CSV separator, a quote or a line break:
    // written with that separator, none needs quotes.
    bool schlicht = false;
};

struct Zeilenergebnis {
    enum class Art {
        Bewertet,
        Fehlerhaft,
        Leer // every field empty, as the lines spreadsheets append: no result, no message
    };
    Art art = Art::Leer;
    TBew_Eingabe eingabe;   // what was read, complete where Bewertet
    TBew_Ergebnis ergebnis; // where Bewertet
    std::string fehler;     // where Fehlerhaft
};

// Rates `zeile` into `ergebnis`, reusing the memory it holds. The result's
// texts use `texte` as decimal separator; without it, only the numbers are
// made.
void ZeileBewerten(const Rohzeile& zeile, const Spalten& spalten, const Dezimalregel& regel, std::optional<char> texte,
                   Zeilenergebnis& ergebnis);
