#pragma once

// One register row rated on its own, under the usual header: name, MAK,
// EU, WGK, R-Sätze, H-Sätze; fields left off at the end are empty.

#include "register/Register.h"

#include <string_view>
#include <vector>

inline Zeilenergebnis Bewertet(std::vector<std::string_view> felder)
{
    static const std::vector<std::string_view> kopf = {"Stoff", "MAK", "EU", "WGK", "R-Sätze", "H-Sätze"};
    felder.resize(kopf.size());
    Rohzeile zeile;
    zeile.felder = felder;
    Zeilenergebnis ergebnis;
    Zeile_Bewerten(zeile, *Spalten_Finden(kopf), Dezimalregel{}, ergebnis);
    return ergebnis;
}
