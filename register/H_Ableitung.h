#pragma once

// The R-phrases of the catalogue rated in place of a substance's
// H-statements (CLP Annex VII read backwards, catalogue/H_Saetze.h), the
// category that stands with a statement deciding where Annex VII has
// several (catalogue/H_Kategorien.h); and the reasons for each step.

#include "register/H_Satzliste.h"

#include <cstddef>
#include <string>
#include <vector>

// The R-phrases rated in place of these statements into `r`, as catalogue
// indices, each once, in the statements' order. H400 beside H410 adds
// nothing: both come from the one Annex VII row R50/53, which H410 stands
// for. A statement whose category is given is rated by the R-phrase of that
// category, else by the one that rates highest.
void R_Saetze_Ableiten(const H_Angaben& h, std::vector<int>& r);

// The R-phrases the statement `h.saetze[stelle]` is rated by, as
// R_Saetze_Ableiten chooses them for it among the others; H400 beside H410
// by the R50/53 that stands for both. Empty for a statement without an
// R-phrase.
std::vector<int> R_Saetze_Des_Satzes(const H_Angaben& h, std::size_t stelle);

// For each statement, how its R-phrases follow: "H330 → R26 (CLP Anhang VII,
// ungünstigste Entsprechung)", "H314 (Skin Corr. 1B) → R34 (CLP Anhang VII)",
// "H314 → R35 (ungünstigste Entsprechung; keine Kategorie angegeben)",
// "H290: keine R-Entsprechung, nicht bewertet".
std::vector<std::string> Ableitung_Begruenden(const H_Angaben& h);
