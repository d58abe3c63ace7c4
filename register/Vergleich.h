#pragma once

// The substitution check: a substance in use against candidates that might
// replace it, axis by axis, as practitioners compare (TRGS 600): a
// candidate must not be worse on any axis, and it should lower the overall
// hazard. Each axis is compared within itself, never across axes; scores as
// they are shown (two decimals), QBW with its four.

#include "register/Zeilenbewertung.h"

#include <array>
#include <string>

enum class Richtung { Niedriger, Gleich, Hoeher };

struct Achsvergleich {
    Richtung richtung = Richtung::Gleich;
    double wert = 0.0;  // the candidate's score
    double bezug = 0.0; // the substance in use's
};

struct Kandidatenvergleich {
    bool verglichen = false;             // both could be rated
    std::array<Achsvergleich, 3> achsen; // MAK, WGK, R-phrase axis
    Achsvergleich qbw;
    // The verdict in words: "senkt QBW von 41,96 auf 17,95; auf keiner Achse
    // höher", "Achtung: höher auf der WGK-Achse (5,00 statt 3,00); QBW 17,95
    // statt 41,96", "Achtung: selbst KMR-Stoff (R61); …", or why there is
    // nothing to compare.
    std::string urteil;
};

// The names of the axes as the verdicts use them.
inline constexpr std::array<std::string_view, 3> Achsennamen = {"MAK-Achse", "WGK-Achse", "R-Achse"};

// "▲ höher", "▼ niedriger", "= gleich": a sign and a word, never a colour alone.
std::string_view Richtungszeichen(Richtung richtung);

// Compares a candidate with the substance in use; numbers in the verdict
// with `dezimal` as decimal separator.
Kandidatenvergleich Vergleichen(const Zeilenergebnis& bezug, const Zeilenergebnis& kandidat, Dezimalzeichen dezimal);
