#pragma once

// Substances that are carcinogenic, mutagenic or toxic for reproduction
// (KMR): where substitution duty starts. A substance is one where its EU
// class is 1 to 3, or where one of its R-phrases or H-statements says so:
// R40, R45, R49 and H350, H350i, H351 (cancer); R46, R68 and H340, H341
// (heritable damage); R60 to R63 and H360, H361 with their letters
// (fertility, the unborn child). Not the combinations R40/20 … and R68/20 …,
// which say organ damage after one exposure, nor R64 and H362, the
// breast-fed child.

#include <span>

// Whether the catalogue entry with this index (1..R_Satz_Anzahl) is a KMR
// phrase.
bool KMR_Satz(int index);

// Whether a substance of this class, these R-phrases (catalogue indices)
// and these H-statements (indices into H_Saetze) is a KMR substance.
bool KMR_Stoff(int eu_klasse, std::span<const int> r_saetze, std::span<const int> h_saetze);
