#pragma once

// Rating a whole register of substances: one CSV record per substance, the
// columns MAK, EU, WGK and R-Sätze found by name, every other column passed
// through, and the results of the evaluation appended to each record.

#include "Bew_Berechnen.h"

#include <cstdio>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

struct Spalten {
    std::size_t mak = 0, eu = 0, wgk = 0, r_saetze = 0;
    std::size_t anzahl = 0;
};

// The required columns of a header; the German message naming those that
// are missing where any is.
std::optional<std::string> SpaltenFinden(const std::vector<std::string>& kopf, Spalten& spalten);

// The catalogue index of an R-phrase code, ignoring case and blanks ("r 10",
// "R10" and "R10 " are entry 10).
std::optional<int> R_Satz_Suchen(std::string_view code);

struct Zeilenbewertung {
    std::optional<TBew_Ergebnis> ergebnis;
    std::string fehler; // German, empty where the record was rated
};

Zeilenbewertung ZeileBewerten(const std::vector<std::string>& felder, const Spalten& spalten, char dezimal);

enum Ausgang { Alle_Bewertet = 0, Zeilen_Fehlerhaft = 1, Nicht_Bewertbar = 2 };

// Reads the register from `ein` and writes the rated one to `aus`; messages
// for bad records go to `meldungen` as "Zeile N: …".
Ausgang RegisterBewerten(std::FILE* ein, std::FILE* aus, std::FILE* meldungen, char trenner, char dezimal);
