#pragma once

// A register's list of H-statements (CLP), read as registers and safety data
// sheets write it: the statements (catalogue/H_Saetze.h), the categories
// named with them, the P-statements among them.

#include "register/Versuch.h"

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

// What a substance's cells of H-statements say.
struct H_Angaben {
    std::vector<int> saetze; // indices into H_Saetze, in the order given
    // The categories given with them or in a column of classes
    // (Einstufungsmerkmal bits).
    std::uint8_t merkmale = 0;
    // The precautionary statements that stood among them, passed over:
    // "P210, P280". Empty for most cells.
    std::string p_saetze;

    void Leeren()
    {
        saetze.clear();
        merkmale = 0;
        p_saetze.clear();
    }
};

// The statements of a field into `angaben`, which is emptied first and keeps
// its memory: "H330, H331", "H330 H331", "H300+H310+H330" (a combined
// statement is its single ones), "H 350", "EUH 066", and the hyphen form
// "H300-310-330". Case and blanks inside a code do not count, except in the
// letters of the reproductive statements, where F and D say "may", f and d
// "suspected" (H360Fd). The text after a code up to the next is that
// statement's wording and is passed over, but for the category it may name
// ("H314 (1B)", "H314 Skin Corr. 1B"); P-statements are passed over and
// kept for the reasons. Unknown and repeated statements are refused, and so
// is text before the first code.
Versuch<void> H_Saetze_Lesen(std::string_view feld, H_Angaben& angaben);
// A further field of statements of the same substance (its supplemental EUH
// statements), read as H_Saetze_Lesen reads one, behind those already read:
// a statement already among them counts once.
Versuch<void> H_Saetze_Anhaengen(std::string_view feld, H_Angaben& angaben);

// The categories the wording behind the statement `index` gives: the
// classes it names, and a bare category ("(1B)") where the statement has
// categories of its own.
std::uint8_t Merkmale_Im_Wortlaut(std::string_view wortlaut, int index);

// The index of a statement's code, as H_Saetze_Lesen reads one.
std::optional<int> H_Satz_Suchen(std::string_view code);

// Carcinogenic, mutagenic or toxic for reproduction: H340, H341, H350,
// H350i, H351, H360 and H361 with their letters; not H362 (breast-fed
// children).
bool KMR_H_Satz(int index);
