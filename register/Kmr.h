#pragma once

// Substances that are carcinogenic, mutagenic or toxic for reproduction
// (KMR): where substitution duty starts. A substance is one where its EU
// class is 1 to 3, or where one of its R-phrases says so. Which phrases say
// so is read from the catalogue's own wording: cancer (R40, R45, R49),
// heritable damage (R46), fertility (R60, R62), the unborn child (R61, R63),
// and the possible irreversible damage of R68 and of the R40 combinations
// (R68/20, R40/21, …); not the serious irreversible damage of R39 after a
// single exposure, nor the breast-fed child of R64.

#include <span>

// Whether the catalogue entry with this index (1..R_Satz_Anzahl) is a KMR
// phrase.
bool KMR_Satz(int index);

// Whether a substance of this class and these phrases is a KMR substance.
bool KMR_Stoff(int eu_klasse, std::span<const int> r_saetze);
