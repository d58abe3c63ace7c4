#pragma once

// The table of H-statements as the readers of this room look it up: by a
// code's key, each entry with its R-phrases as catalogue indices and the
// rows of H_Kategorien that decide between them.

#include "catalogue/H_Kategorien.h"
#include "catalogue/H_Saetze.h"

#include <array>
#include <cstdint>
#include <optional>
#include <string_view>
#include <utility>

// A code cut up: its number and whether it is a supplemental one (EUH), as
// one key (0..999 for H, 1000..1999 for EUH); the letters behind the
// number; what follows them.
struct H_Teile {
    int schluessel = -1;
    std::string_view zusatz; // "i" of H350i
    std::string_view rest;   // punctuation, or the start of the wording: ":" of "H225:"
};

// "H350i" → H, 350, "i"; "euh066" → EUH, 66; "H225:" → H, 225, rest ":";
// `ohne_h`: digits alone are an H statement's (the hyphen form writes the H
// once for all). A digit behind the letters makes it no code.
H_Teile H_Zerlegen(std::string_view code, bool ohne_h);

struct H_Verzeichnis {
    static constexpr int Schluesselzahl = 2000;

    // The first entry with a key (those with letters follow it).
    std::array<std::int16_t, Schluesselzahl> erster{};
    std::array<H_Teile, H_Satz_Anzahl> teile{};
    std::array<std::array<int, 2>, H_Satz_Anzahl> r{};
    // [von, bis) in H_Kategorien, and each of those rows' R-phrase.
    std::array<std::pair<std::uint8_t, std::uint8_t>, H_Satz_Anzahl> kategorien{};
    std::array<int, H_Kategorie_Anzahl> kategorie_r{};
    // What a statement says of acute toxicity (Akut_Toxisch_1_2 for H300,
    // H310, H330; Akut_Toxisch_3 for H301, H311, H331), else 0.
    std::array<std::uint8_t, H_Satz_Anzahl> akut{};
    // Carcinogenic, mutagenic or toxic for reproduction: H340, H341, H350,
    // H350i, H351, H360 and H361 with their letters; not H362.
    std::array<bool, H_Satz_Anzahl> kmr{};
    // H400 beside H410 is rated as the one R50/53 of H410.
    int h400 = -1;
    int h410 = -1;

    H_Verzeichnis();
    std::optional<int> Suchen(const H_Teile& gesucht) const;
    bool Mit_Kategorien(int i) const
    {
        const auto [von, bis] = kategorien[static_cast<std::size_t>(i)];
        return von < bis;
    }
};

const H_Verzeichnis& H_Eintraege();
