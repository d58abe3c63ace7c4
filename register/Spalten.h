#pragma once

// Which columns of a register hold what, found by their names in the
// header, or named by the user where the names do not tell. Case and blanks
// do not count, nor dots and colons; a missing column's message lists the
// names its role goes by. A name that says ppm or ml/m³ is never the MAK column. MAK
// wins over AGW, AGW over the other names of a limit value, where more than
// one stands; two columns of one name's rank and role are refused.

#include "register/Versuch.h"

#include <array>
#include <cstddef>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

// What a column of a register means to the method. EUH-Sätze are read with
// the H-Sätze; the KMR-Einstufung gives the EU class where the register has
// no EU column; the Einstufung (the CLP classes) gives the categories that
// decide an H-statement's R-phrase.
enum class Rolle { Name, CAS, MAK, EU, WGK, R_Saetze, H_Saetze, EUH_Saetze, KMR_Einstufung, Einstufung };
inline constexpr std::array<Rolle, 10> Alle_Rollen = {Rolle::Name,      Rolle::CAS,        Rolle::MAK,
                                                      Rolle::EU,        Rolle::WGK,        Rolle::R_Saetze,
                                                      Rolle::H_Saetze,  Rolle::EUH_Saetze, Rolle::KMR_Einstufung,
                                                      Rolle::Einstufung};

// A role as the user reads it ("MAK/AGW (mg/m³)"), and the short word the
// command line takes for it ("MAK", "R-Sätze").
std::string_view Rollentitel(Rolle rolle);
std::string_view Rollenwort(Rolle rolle);
// The role a word names: its Rollenwort, case and blanks ignored, or a short
// form ("R", "H", "Stoff", "AGW").
std::optional<Rolle> Rolle_Von(std::string_view wort);

// Where a register has no such column.
inline constexpr std::size_t Keine_Spalte = static_cast<std::size_t>(-1);

// The columns of a register's roles; a role without a column is
// Keine_Spalte, whose field is empty in every row.
struct Spalten {
    std::size_t name = Keine_Spalte, cas = Keine_Spalte;
    std::size_t mak = Keine_Spalte, eu = Keine_Spalte, wgk = Keine_Spalte;
    std::size_t r_saetze = Keine_Spalte, h_saetze = Keine_Spalte, euh_saetze = Keine_Spalte;
    std::size_t kmr_einstufung = Keine_Spalte, einstufung = Keine_Spalte;
    // Where MAK has no column: a limit value's column in ppm, which the
    // method cannot take.
    std::size_t mak_ppm = Keine_Spalte;

    std::size_t& operator[](Rolle rolle);
    std::size_t operator[](Rolle rolle) const;
    bool operator==(const Spalten&) const = default;
};

// The user's word on one role's column: its header name, its place in the
// header (from 0), or both, which must then both match; neither says the
// register has no such column. A name that stands more than once in the
// header does not tell which; a name that stands nowhere but is a column's
// letters ("C") gives its place.
struct Spaltenangabe {
    std::string kopf;
    std::optional<std::size_t> stelle;

    Spaltenangabe() = default;
    Spaltenangabe(std::string name) : kopf(std::move(name)) {}
    Spaltenangabe(const char* name) : kopf(name) {}
    Spaltenangabe(std::string name, std::size_t an) : kopf(std::move(name)), stelle(an) {}
    bool Keine() const { return kopf.empty() && !stelle; }
    bool operator==(const Spaltenangabe&) const = default;
};

// The user's word on which column holds what. Roles the user left out are
// found by their names.
struct Spaltenwahl {
    std::array<std::optional<Spaltenangabe>, Alle_Rollen.size()> kopf;

    std::optional<Spaltenangabe>& operator[](Rolle rolle) { return kopf[static_cast<std::size_t>(rolle)]; }
    const std::optional<Spaltenangabe>& operator[](Rolle rolle) const { return kopf[static_cast<std::size_t>(rolle)]; }
    bool operator==(const Spaltenwahl&) const = default;
};

// A column's letters as spreadsheets name it ("A", "AB", "XFD"): its place
// from 0; nothing for any other text.
std::optional<std::size_t> Spaltenstelle(std::string_view buchstaben);
// "Spalte C (#3)", as messages name a place.
std::string Spaltenort(std::size_t stelle);

// The columns of a header. A register is rated where it has a column of one
// rated role at least (MAK, EU, WGK, R-Sätze, H-Sätze, EUH-Sätze,
// KMR-Einstufung); where it has none, the German message says so, and by
// what names they are looked for.
Versuch<Spalten> Spalten_Finden(std::span<const std::string_view> kopf, const Spaltenwahl& wahl = {});
// The inputs a register's rows lack for want of a column (`kopf` its
// names), as their roles' words: MAK (and why, where its column is in ppm),
// EU (unless a KMR-Einstufung gives it), WGK, and "R-/H-Sätze" where
// neither stands. Empty where every input has its column.
std::vector<std::string> Fehlende_Angaben(const Spalten& spalten, std::span<const std::string> kopf);
// The columns found so far, where the header will not do: what a user is
// shown to complete. Roles not found are Keine_Spalte.
Spalten Spalten_Vorschlagen(std::span<const std::string_view> kopf, const Spaltenwahl& wahl = {});
