#pragma once

// Which columns of a register hold what is rated, found by their names in
// the header. Case and blanks do not count. Accepted names:
//   MAK:     MAK, MAK-Wert, MAK [mg/m³], and AGW (the limit value that
//            replaced the MAK in German rules) in the same forms; MAK wins
//            where both stand. A name that says ppm or ml/m³ is never it.
//   EU:      EU, EU-Klasse, EU-Kanzerogenität
//   WGK:     WGK, Wassergefährdungsklasse
//   R-Sätze: R-Sätze, R-Saetze, R-Satz

#include <cstddef>
#include <optional>
#include <span>
#include <string>
#include <string_view>

struct Spalten {
    std::size_t mak = 0, eu = 0, wgk = 0, r_saetze = 0;
    std::size_t anzahl = 0; // fields of the header
};

// The rated columns of a header into `spalten`; where any is missing, the
// German message that says which (and why, where the header has H-phrases
// or a MAK in ppm instead).
std::optional<std::string> SpaltenFinden(std::span<const std::string_view> kopf, Spalten& spalten);
