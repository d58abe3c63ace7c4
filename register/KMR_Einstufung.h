#pragma once

// A register's column of carcinogenic, mutagenic and reprotoxic categories
// (KMR-Einstufung), read as registers of today write it.

#include "register/Versuch.h"

#include <array>
#include <string_view>

// What a register's column of carcinogenic, mutagenic and reprotoxic
// categories says: "K1A", "K1B, M2", "Carc. 1B", "C1B M2 R1B", "Muta. 2",
// "Repr. 1B", "RF1B RD2", "K1A (TRGS 906)" (notes in brackets pass). Each
// part a category of CLP: 1A, 1B or 2 (K, M, R), also the old 1 and 3 of K.
// "nein" is none; "ja" or "x" say KMR without a category.
struct KMR_Einstufung {
    enum Kategorie : char { Keine = 0, K1A, K1B, K2, K1, K3 };
    // The carcinogenic part, the gravest where several stand.
    Kategorie krebs = Keine;
    // The mutagenic and reprotoxic parts as the reasons name them ("M2",
    // "R1B"); empty where there is none.
    std::array<char, 4> mutagen{}, reprotoxisch{};
    // "ja", "x": KMR, but which kind and category is not said.
    bool ohne_kategorie = false;

    // The EU class the carcinogenic part stands for: 1A (and old 1) is 1,
    // 1B is 2, 2 (and old 3) is 3; 0 where there is none.
    int EU_Klasse() const;
    // "K1B", as the reasons name it; empty where there is none.
    std::string_view Krebs_Text() const;
    bool KMR() const { return krebs != Keine || mutagen[0] != 0 || reprotoxisch[0] != 0 || ohne_kategorie; }
};
Versuch<KMR_Einstufung> KMR_Lesen(std::string_view feld);
