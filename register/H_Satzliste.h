#pragma once

// A register's list of H-statements (CLP), read as registers write it, and
// the R-phrases of the catalogue rated in their place (catalogue/H_Saetze.h).

#include "register/Versuch.h"

#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

// The statements of a field into `liste`, as indices into H_Saetze, in field
// order: "H330, H331", "H330 H331", "H300+H310+H330" (a combined statement is
// its single ones), "H 350", "EUH 066", and the hyphen form "H300-310-330".
// Case and blanks inside a code do not count, except in the letters of the
// reproductive statements, where F and D say "may", f and d "suspected"
// (H360Fd). Unknown and repeated statements are refused. `liste` is emptied
// first and keeps its memory.
Versuch<void> H_Saetze_Lesen(std::string_view feld, std::vector<int>& liste);

// The index of a statement's code, as H_Saetze_Lesen reads one.
std::optional<int> H_Satz_Suchen(std::string_view code);

// The R-phrases rated in place of these statements into `r`, as catalogue
// indices, each once. H400 beside H410 adds nothing: both come from the one
// Annex VII row R50/53, which H410 stands for.
void R_Saetze_Ableiten(std::span<const int> h, std::vector<int>& r);

// For each statement, how its R-phrases follow: "H330 → R26 (CLP Anhang VII,
// ungünstigste Entsprechung)", "H290: keine R-Entsprechung, nicht bewertet".
std::vector<std::string> Ableitung_Begruenden(std::span<const int> h);

// Carcinogenic, mutagenic or toxic for reproduction: H340, H341, H350,
// H350i, H351, H360 and H361 with their letters; not H362 (breast-fed
// children).
bool KMR_H_Satz(int index);
