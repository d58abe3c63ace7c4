#pragma once

// A register's list of R-phrases, read as registers write it, and the
// catalogue's codes looked up as people type them.

#include "register/Versuch.h"

#include <optional>
#include <string_view>
#include <vector>

// The R-phrases of a field into `liste`, as catalogue indices in field
// order: "R11, R36/38", "R11 R36/38", "R 11-36/38", "11-36-66-67" (the
// hyphen form lists numbers behind one R), with case and blanks inside a
// code ignored. Unknown and repeated phrases are refused. `liste` is
// emptied first and keeps its memory.
Versuch<void> R_Saetze_Lesen(std::string_view feld, std::vector<int>& liste);

// The catalogue index of an R-phrase code, ignoring case and blanks ("r 10",
// "R10" and "R10 " are entry 10).
std::optional<int> R_Satz_Suchen(std::string_view code);

// The first catalogue entry, in catalogue order, whose code begins with
// `anfang`, case and blanks ignored ("r1" finds "R 1", "r48/2" finds
// "R48/20"); 0 where none does.
int R_Satz_Mit_Anfang(std::string_view anfang);

// A phrase stands in a substance's list at most once.
bool R_Satz_Doppelt(const std::vector<int>& liste, int index);
