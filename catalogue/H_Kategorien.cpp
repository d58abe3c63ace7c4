#include "catalogue/H_Kategorien.h"

// One entry a row of h-saetze-kategorien.tsv, in its order.
const std::array<TH_Kategorie, H_Kategorie_Anzahl> H_Kategorien = {{
    {"H314", "Skin Corr. 1A", "R35", "A7: C; R35 -> Skin Corr. 1A", Kategoriebedingung::Merkmal, Hautaetzend_1A},
    {"H314", "Skin Corr. 1B", "R34", "A7: C; R34 -> Skin Corr. 1B", Kategoriebedingung::Merkmal, Hautaetzend_1B},
    {"H314", "Skin Corr. 1C", "R34", "1C did not exist under 67/548/EEC; R34 (the 1B row) is the nearest",
     Kategoriebedingung::Merkmal, Hautaetzend_1C},
    {"H370", "Acute Tox. 3 beside it (H301, H311 or H331) and no Acute Tox. 1 or 2 (H300, H310, H330)", "R39/23/24/25",
     "A7: T; R39/23, R39/24, R39/25 -> STOT SE 1; a substance that is toxic (T), not very toxic (T+)",
     Kategoriebedingung::Akut_3_Ohne_1_2},
    {"H370", "Acute Tox. 1 or 2 beside it (H300, H310 or H330)", "R39/26/27/28",
     "A7: T+; R39/26, R39/27, R39/28 -> STOT SE 1", Kategoriebedingung::Akut_1_2},
}};
