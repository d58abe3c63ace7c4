#pragma once

// The register's own columns a report's ranking carries beside what is
// rated, each of a kind: how much of the substance there is, where it is
// used, where it is kept, who supplies it, the date of its safety data
// sheet. Found by their names, or as the user chose them for registers of
// that header (Berichtsangaben). The rated roles are not among them: they
// stand in the ranking anyway.

#include "register/Spalten.h"

#include <array>
#include <cstddef>
#include <string>
#include <vector>

enum class Berichtsspalte { Menge, Verwendung, Lagerort, Lieferant, Sicherheitsdatenblatt };
inline constexpr std::array<Berichtsspalte, 5> Alle_Berichtsspalten = {
    Berichtsspalte::Menge, Berichtsspalte::Verwendung, Berichtsspalte::Lagerort, Berichtsspalte::Lieferant,
    Berichtsspalte::Sicherheitsdatenblatt};

// The column of each kind in the register's header; Keine_Spalte where the
// report carries none.
struct Berichtsspalten {
    std::array<std::size_t, Alle_Berichtsspalten.size()> spalte = {Keine_Spalte, Keine_Spalte, Keine_Spalte,
                                                                   Keine_Spalte, Keine_Spalte};

    std::size_t& operator[](Berichtsspalte art) { return spalte[static_cast<std::size_t>(art)]; }
    std::size_t operator[](Berichtsspalte art) const { return spalte[static_cast<std::size_t>(art)]; }
    bool operator==(const Berichtsspalten&) const = default;
};

// The columns of the kinds found in a header by their names (Menge,
// Mengenbereich, Jahresmenge; Arbeitsbereich, Verwendung; Lagerort;
// Hersteller, Lieferant; Sicherheitsdatenblatt, SDB-Datum; and a few like
// them), case and blanks not counting, a unit in brackets behind ("Menge
// (kg)") allowed. Where several stand, a kind takes the one of its first
// name; a column is of one kind at most.
Berichtsspalten Berichtsspalten_Finden(const std::vector<std::string>& kopf);

// Whether a kind's cells are numbers or dates, which break between their
// words only, never inside one.
bool Nur_Zwischen_Woertern(Berichtsspalte art);
