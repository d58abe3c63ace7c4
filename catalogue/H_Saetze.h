#pragma once

// The hazard statements of the CLP regulation (H-Sätze, EUH-Sätze) and the
// R-phrases of the catalogue rated in their place: CLP Annex VII, Table 1.1,
// read backwards. Where several R-phrases lead to one statement, the one that
// rates highest stands for it, so that a rating derived from H-statements may
// be higher than the old one, never lower. Constant data, like the
// catalogue; its source is h-saetze-zu-r-saetzen.tsv beside it.

#include <array>
#include <string_view>

// How the R-phrases of an entry follow from the regulation.
enum class Entsprechung {
    Eine,        // one row of Annex VII leads to the statement
    Mehrere,     // several do: the R-phrase that rates highest
    Sinngemaess, // Annex VII translates none: an R-phrase of the same meaning
    Keine,       // no R-phrase: the statement is not rated
};

struct TH_Satz {
    std::string_view Code;             // "H330", "H360Fd", "EUH066", letters in their case
    std::string_view Klasse;           // the CLP class and category, "Acute Tox. 1/2 (inhal.)"
    std::array<std::string_view, 2> R; // catalogue codes rated in its place; empty ones unused
    Entsprechung Beziehung = Entsprechung::Keine;
    std::string_view Grundlage; // "A7": a row of Annex VII; "A2": an R-phrase's wording (Annex II); "" none
};

inline constexpr std::size_t H_Satz_Anzahl = 115;
extern const std::array<TH_Satz, H_Satz_Anzahl> H_Saetze;
