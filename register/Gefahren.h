#pragma once

// A substance's hazards as safety data sheets name them, by CLP class and
// category ("H314 (Skin Corr. 1B)"): from its H-statements, or where it has
// none, from its R-phrases through the table CLP Annex VII gives, read the
// other way. What a substitution check holds side by side: the hazards a
// candidate brings and those it drops.

#include "register/Zeilenbewertung.h"

#include <string>
#include <string_view>
#include <vector>

struct Gefahr {
    int h = -1;                 // index into H_Saetze
    std::string_view kategorie; // its class and category: "Skin Corr. 1B", or the statement's classes where not known

    // "H314 (Skin Corr. 1B)"
    std::string Text() const;
    bool operator==(const Gefahr&) const = default;
};

// The hazards of a row, each statement once, in the order given.
std::vector<Gefahr> Gefahren(const Zeilenergebnis& zeile);

// The hazards of `kandidat` that `bezug` does not have: another
// statement, or the same one of a category known on both sides that
// differs.
std::vector<Gefahr> Neue_Gefahren(const std::vector<Gefahr>& bezug, const std::vector<Gefahr>& kandidat);
