#pragma once

// Which columns of a register hold what is rated, found by their names in
// the header. Case and blanks do not count. Accepted names:
//   MAK:     MAK, MAK-Wert, MAK [mg/m³], and AGW (the limit value that
//            replaced the MAK in German rules) in the same forms; MAK wins
//            where both stand. A name that says ppm or ml/m³ is never it.
//   EU:      EU, EU-Klasse, EU-Kanzerogenität
//   WGK:     WGK, Wassergefährdungsklasse
//   R-Sätze: R-Sätze, R-Saetze, R-Satz

#include "register/Versuch.h"

#include <cstddef>
#include <span>
#include <string>
#include <string_view>

struct Spalten {
    std::size_t mak = 0, eu = 0, wgk = 0, r_saetze = 0;
};

// The rated columns of a header; where any is missing, the German message
// that says which (and why, where the header has H-phrases or a MAK in ppm
// instead).
Versuch<Spalten> Spalten_Finden(std::span<const std::string_view> kopf);
