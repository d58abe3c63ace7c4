#pragma once

// Where CLP Annex VII leads from several R-phrases to one H-statement, the
// category that stands with the statement (or the acute toxicity beside it)
// tells which R-phrase it came from. Constant data, like H_Saetze; its source
// is h-saetze-kategorien.tsv beside it. Without a category the entry of
// H_Saetze holds: the conservative choice.

#include <array>
#include <cstdint>
#include <string_view>

// What a register or a safety data sheet tells of a substance's CLP
// classification beyond the bare statements, as bits: the categories that
// decide an entry below.
enum Einstufungsmerkmal : std::uint8_t {
    Hautaetzend_1A = 1U << 0,   // Skin Corr. 1A
    Hautaetzend_1B = 1U << 1,   // Skin Corr. 1B
    Hautaetzend_1C = 1U << 2,   // Skin Corr. 1C
    Akut_Toxisch_1_2 = 1U << 3, // Acute Tox. 1 or 2, also by H300, H310, H330
    Akut_Toxisch_3 = 1U << 4,   // Acute Tox. 3, also by H301, H311, H331
};

// When an entry holds.
enum class Kategoriebedingung {
    Merkmal,         // the statement stands with `merkmal`
    Akut_3_Ohne_1_2, // Acute Tox. 3 beside it, and no Acute Tox. 1 or 2
    Akut_1_2,        // Acute Tox. 1 or 2 beside it
};

struct TH_Kategorie {
    std::string_view H;         // the statement, as in H_Saetze
    std::string_view Bedingung; // as the source writes it
    std::string_view R;         // the catalogue code rated in its place
    std::string_view Grundlage; // why, as the source writes it
    Kategoriebedingung Art;
    std::uint8_t merkmal = 0; // for Kategoriebedingung::Merkmal
};

inline constexpr std::size_t H_Kategorie_Anzahl = 5;
extern const std::array<TH_Kategorie, H_Kategorie_Anzahl> H_Kategorien;
