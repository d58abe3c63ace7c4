#pragma once

// The substitution check: a substance in use against candidates that might
// replace it, axis by axis, as practitioners compare (TRGS 600): a
// candidate must not be worse on any axis, it should lower the overall
// hazard, and what is not known of it is not taken for safety. Each axis is
// compared within itself, never across axes; scores as they are shown (two
// decimals), QBW with its four.

#include "register/Gefahren.h"
#include "register/Zeilenbewertung.h"

#include <array>
#include <string>
#include <vector>

enum class Richtung { Niedriger, Gleich, Hoeher, Nicht_Vergleichbar };

struct Achsvergleich {
    Richtung richtung = Richtung::Gleich;
    double wert = 0.0;  // the candidate's score
    double bezug = 0.0; // the substance in use's
    // Where the candidate lacks an input the substance in use has: which
    // ("kein AGW", "WGK fehlt", "keine Einstufung").
    std::string fehlt;
};

struct Kandidatenvergleich {
    bool verglichen = false;             // both could be rated
    std::array<Achsvergleich, 3> achsen; // MAK, WGK, R-phrase axis
    Achsvergleich qbw;                   // not comparable where an axis is not
    // The hazards the candidate brings that the substance in use has not,
    // and those it drops: "H314 (Skin Corr. 1B)".
    std::vector<std::string> neue_gefahren;
    std::vector<std::string> entfallene_gefahren;
    // Where either has no classification, what it brings or drops is not
    // known: both lists are empty.
    bool gefahren_bekannt = true;
    // The verdict in words: "senkt QBW von 41,96 auf 17,95; auf keiner Achse
    // höher"; or what speaks against the candidate first, after a KMR
    // warning the gaps in its data and the hazards it brings: "Achtung:
    // selbst KMR-Stoff (R61); Datenlücke – WGK, Einstufung; bringt neu:
    // H314 (Skin Corr. 1B); höher auf der WGK-Achse (5,00 statt 3,00); QBW
    // 17,95 statt 41,96"; or why there is nothing to compare.
    std::string urteil;
};

// The names of the axes as the verdicts use them.
inline constexpr std::array<std::string_view, 3> Achsennamen = {"MAK-Achse", "WGK-Achse", "R-Achse"};

// "▲ höher", "▼ niedriger", "= gleich", "nicht vergleichbar": a sign and a
// word, never a colour alone.
std::string_view Richtungszeichen(Richtung richtung);

// How an axis of a candidate stands against the substance in use, as the
// comparison shows it: "3,00 ▼ niedriger", "nicht vergleichbar: WGK fehlt".
std::string Achsentext(const Achsvergleich& achse, int nachkomma, Dezimalzeichen dezimal);

// Compares a candidate with the substance in use; numbers in the verdict
// with `dezimal` as decimal separator.
Kandidatenvergleich Vergleichen(const Zeilenergebnis& bezug, const Zeilenergebnis& kandidat, Dezimalzeichen dezimal);
