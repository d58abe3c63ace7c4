// Which column holds what: found by the names real registers use, or named
// by the user; and what a header that lacks a column is told.

#include "register/Spalten.h"

#include <gtest/gtest.h>

#include <map>
#include <ostream>
#include <string>
#include <vector>

namespace {

// Checks how a header line is turned into column positions by role, in both directions: headers
// that must resolve, and headers or choices that must be refused with a given message. A Kopffall
// carries a header, an optional choice by the user and the positions expected; the parameterized
// test feeds both into Spalten_Finden and compares role by role. The plain tests further down keep
// their own small tables, because they compare messages instead of positions. Positions count from
// 0 here, while messages show a letter and a number counted from 1.
struct Kopffall {
    const char* name;
    // Views, not copies: the cases build them from string literals, which live as long as the
    // program. A header put together at run time would have to outlive the case.
    std::vector<std::string_view> kopf;
    std::map<Rolle, std::size_t> erwartet; // roles not named: Keine_Spalte
    // Left empty by the cases that test recognition by name alone, so they need no fourth
    // initializer.
    Spaltenwahl wahl = {};
};

// GoogleTest finds this by argument-dependent lookup, so it must stay in the namespace of
// Kopffall. Without it a failing case would be shown as raw bytes instead of its name.
void PrintTo(const Kopffall& fall, std::ostream* os)
{
    *os << fall.name;
}

// Builds a choice by name only; a choice by place needs a Spaltenangabe set by hand. Leaving a
// role out and giving it "" differ: left out, the role is still looked for by its usual names;
// with "" the register is said to lack it, even if a column such as "EU" stands there.
Spaltenwahl Wahl(std::initializer_list<std::pair<Rolle, const char*>> namen)
{
    Spaltenwahl wahl;
    for (const auto& [rolle, name] : namen)
        wahl[rolle] = name;
    return wahl;
}

// Carries the parameter for TEST_P only. The plain tests named Kopf do not use this class; they do
// not clash with it, since the parameterized suite runs under the name Faelle/Kopf.
class Kopf : public testing::TestWithParam<Kopffall> {};
TEST_P(Kopf, Spalten)
{
    const Kopffall& fall = GetParam();
    const Versuch<Spalten> spalten = Spalten_Finden(fall.kopf, fall.wahl);
    // Stops here on failure, because the loop below dereferences the result; the message tells why
    // the header was refused.
    ASSERT_TRUE(spalten) << spalten.Meldung();
    // Goes through the roles, not through the expected entries, so a column found for a role that
    // should have none fails too.
    for (const Rolle rolle : Alle_Rollen) {
        // A missing entry must not read as 0, which is a real position: the first column.
        const auto erwartet = fall.erwartet.find(rolle);
        EXPECT_EQ((*spalten)[rolle], erwartet == fall.erwartet.end() ? Keine_Spalte : erwartet->second)
            << Rollenwort(rolle);
    }
}

using R = Rolle;
// The cases get running numbers as test names, as no name generator is given, so inserting one
// shifts the numbers after it. Where several columns could serve, the expected position shows the
// precedence: with "Grenzwert (mg/m³)" at 0, "AGW" at 1 and "MAK" at 5, MAK is 5, so the kind of
// name decides and not the order in the header.
INSTANTIATE_TEST_SUITE_P(
    Faelle, Kopf,
    testing::Values(
        Kopffall{"Kurz", {"MAK", "EU", "WGK", "R-Sätze"}, {{R::MAK, 0}, {R::EU, 1}, {R::WGK, 2}, {R::R_Saetze, 3}}},
        Kopffall{"Lang",
                 {"Stoff", "MAK-Wert", "EU-Klasse", "WGK", "R-Saetze"},
                 {{R::Name, 0}, {R::MAK, 1}, {R::EU, 2}, {R::WGK, 3}, {R::R_Saetze, 4}}},
        Kopffall{"Einheit_und_Leerraum",
                 {" mak [mg/m³] ", "eu", " w g k", "R-SATZ"},
                 {{R::MAK, 0}, {R::EU, 1}, {R::WGK, 2}, {R::R_Saetze, 3}}},
        Kopffall{
            "AGW", {"AGW (mg/m3)", "EU", "WGK", "R-Sätze"}, {{R::MAK, 0}, {R::EU, 1}, {R::WGK, 2}, {R::R_Saetze, 3}}},
        Kopffall{"MAK_vor_AGW_vor_Grenzwert",
                 {"Grenzwert (mg/m³)", "AGW", "EU", "WGK", "R-Sätze", "MAK"},
                 {{R::MAK, 5}, {R::EU, 2}, {R::WGK, 3}, {R::R_Saetze, 4}}},
        Kopffall{"Nicht_in_ppm",
                 {"MAK [ppm]", "EU", "WGK", "R-Sätze", "AGW"},
                 {{R::MAK, 4}, {R::EU, 1}, {R::WGK, 2}, {R::R_Saetze, 3}}},
        Kopffall{"Nicht_in_ml",
                 {"MAK [ml/m³]", "MAK", "EU", "WGK", "R-Sätze"},
                 {{R::MAK, 1}, {R::EU, 2}, {R::WGK, 3}, {R::R_Saetze, 4}}},
        Kopffall{"Windows_1252_umgewandelt",
                 {"MAK", "EU", "WGK", "R-S\xC3\x84TZE"},
                 {{R::MAK, 0}, {R::EU, 1}, {R::WGK, 2}, {R::R_Saetze, 3}}},
        // UTF-8 read as Windows-1252 by the program that converted the file.
        Kopffall{"Zweifach_kodiert",
                 {"MAK [mg/mÂ³]", "EU", "WGK", "R-SÃ¤tze"},
                 {{R::MAK, 0}, {R::EU, 1}, {R::WGK, 2}, {R::R_Saetze, 3}}},
        // Registers of today, as companies keep them.
        Kopffall{"Nr_vorn_und_H_Saetze",
                 {"Nr", "Bezeichnung", "CAS-Nr.", "AGW", "Kanzerogenität", "WGK (AwSV)", "H-Sätze"},
                 {{R::Name, 1}, {R::CAS, 2}, {R::MAK, 3}, {R::EU, 4}, {R::WGK, 5}, {R::H_Saetze, 6}}},
        Kopffall{"Produkt_und_Gefahrenhinweise",
                 {"Produktbezeichnung", "Handelsname", "CAS-Nummer", "Grenzwert (mg/m³)", "Krebserzeugend (EU)",
                  "Wassergefährdungsklasse", "Gefahrenhinweise", "R-Sätze"},
                 {{R::Name, 0}, {R::CAS, 2}, {R::MAK, 3}, {R::EU, 4}, {R::WGK, 5}, {R::H_Saetze, 6}, {R::R_Saetze, 7}}},
        Kopffall{"Stoffname_Carc_EUH",
                 {"Stoffname", "MAK", "Carc.", "WGK", "H- und EUH-Sätze (CLP)", "H- und EUH-Sätze"},
                 {{R::Name, 0}, {R::MAK, 1}, {R::EU, 2}, {R::WGK, 3}, {R::H_Saetze, 5}}},
        Kopffall{"K_Kategorie_und_H_Saetze_CLP",
                 {"Stoff", "AGW", "K-Kategorie", "WGK", "H-Sätze (CLP)"},
                 {{R::Name, 0}, {R::MAK, 1}, {R::EU, 2}, {R::WGK, 3}, {R::H_Saetze, 4}}},
        Kopffall{"CLP_Zeit",
                 {"Lfd. Nr.", "Produktname", "CAS-Nr.", "Signalwort", "H-Sätze", "EUH-Sätze", "CMR", "AGW [mg/m³]",
                  "WGK", "Lagerort", "Menge", "Einstufung (CLP)"},
                 {{R::Name, 1},
                  {R::CAS, 2},
                  {R::H_Saetze, 4},
                  {R::EUH_Saetze, 5},
                  {R::KMR_Einstufung, 6},
                  {R::MAK, 7},
                  {R::WGK, 8},
                  {R::Einstufung, 11}}},
        Kopffall{"KMR_und_Gefahrenklassen",
                 {"Stoff", "KMR-Einstufung", "Gefahrenklassen", "Ergänzende Gefahrenmerkmale", "H-Sätze"},
                 {{R::Name, 0}, {R::KMR_Einstufung, 1}, {R::Einstufung, 2}, {R::EUH_Saetze, 3}, {R::H_Saetze, 4}}},
        // The user's word: before the names, also where they would tell
        // otherwise, and "" for a role the register lacks.
        Kopffall{"Gewaehlt",
                 {"Artikel", "Wert", "Klasse", "Wasser", "Sätze", "MAK"},
                 {{R::Name, 0}, {R::MAK, 1}, {R::EU, 2}, {R::WGK, 3}, {R::R_Saetze, 4}},
                 Wahl({{R::Name, "Artikel"},
                       {R::MAK, "wert"},
                       {R::EU, "Klasse"},
                       {R::WGK, "Wasser"},
                       {R::R_Saetze, "Sätze"}})},
        Kopffall{"Gewaehlt_ohne_EU",
                 {"Stoff", "MAK", "WGK", "H-Sätze", "EU"},
                 {{R::Name, 0}, {R::MAK, 1}, {R::WGK, 2}, {R::H_Saetze, 3}},
                 Wahl({{R::EU, ""}})},
        // A name that stands more than once is told by its place.
        Kopffall{"Gleiche_Namen_nach_Stelle",
                 {"Name", "Wert", "Wert", "Wert", "Risiko"},
                 {{R::Name, 0}, {R::MAK, 3}, {R::EU, 2}, {R::WGK, 1}, {R::R_Saetze, 4}},
                 [] {
                     Spaltenwahl wahl = Wahl({{R::R_Saetze, "Risiko"}});
                     // Name and place together: position 3 is the fourth column, and it must also
                     // be called "Wert".
                     wahl[R::MAK] = Spaltenangabe("Wert", 3);
                     // The name given with a place is compared without regard to case, so "wert"
                     // agrees with "Wert" at position 2.
                     wahl[R::EU] = Spaltenangabe("wert", 2);
                     // With an empty name the place alone decides, and nothing is compared.
                     wahl[R::WGK] = Spaltenangabe({}, 1);
                     return wahl;
                 }()},
        Kopffall{"Nach_Buchstaben",
                 {"Name", "Wert", "Wert", "Wert", "Risiko"},
                 {{R::Name, 0}, {R::MAK, 3}, {R::EU, 1}, {R::R_Saetze, 4}},
                 Wahl({{R::MAK, "D"}, {R::EU, "B"}, {R::R_Saetze, "E"}})},
        // A column named like letters is that column, by its name.
        Kopffall{"Name_wie_Buchstaben",
                 {"Stoff", "C", "EU", "WGK", "R-Sätze"},
                 {{R::Name, 0}, {R::MAK, 1}, {R::EU, 2}, {R::WGK, 3}, {R::R_Saetze, 4}},
                 Wahl({{R::MAK, "C"}})}));

// What the user names must point at one column, and one column holds one
// role.
TEST(Kopf, GewaehlteSpalteEindeutig)
{
    // "Wert" stands at 1, 2 and 3, so the name alone cannot decide; "Krebs" at 4 is the last
    // column, shown in messages as E (#5).
    const std::vector<std::string_view> kopf = {"Name", "Wert", "Wert", "Wert", "Krebs"};
    const struct {
        Spaltenwahl wahl;
        const char* meldung;
    } faelle[] = {
        {Wahl({{R::MAK, "Wert"}}),
         "„Wert“ steht 3-mal in der Kopfzeile (Spalte B (#2), Spalte C (#3) und Spalte D (#4)); welche MAK/AGW "
         "(mg/m³) hält, sagt ihre Stelle"},
        {Wahl({{R::EU, "Krebs"}, {R::WGK, "krebs"}}),
         "Die Spalte „Krebs“ (Spalte E (#5)) ist für EU-Klasse (krebserzeugend) und für WGK gewählt; eine Spalte hält "
         "nur eine Angabe"},
        {[] {
             Spaltenwahl wahl;
             // The header ends at position 4, so 7 lies past it; the message names it H (#8).
             wahl[R::MAK] = Spaltenangabe({}, 7);
             return wahl;
         }(),
         "Die Kopfzeile hat keine Spalte H (#8) für MAK/AGW (mg/m³)"},
        {[] {
             Spaltenwahl wahl;
             // The place exists but holds "Krebs": a name that contradicts its place is an error,
             // and neither of the two wins.
             wahl[R::MAK] = Spaltenangabe("Wert", 4);
             return wahl;
         }(),
         "In Spalte E (#5) steht „Krebs“, nicht „Wert“ für MAK/AGW (mg/m³)"},
    };
    for (const auto& fall : faelle) {
        const Versuch<Spalten> spalten = Spalten_Finden(kopf, fall.wahl);
        ASSERT_FALSE(spalten) << fall.meldung;
        // The whole message is compared, so a change of wording in Spalten_Finden has to be made
        // here as well.
        EXPECT_EQ(spalten.Meldung(), fall.meldung);
    }
}

// What is missing is named, with the names it is looked for by; a limit
// value only in ppm says why it does not count.
// One rated column is enough; what the rows lack is said by role. Where no
// column is rated at all, the message names what is looked for.
TEST(Kopf, FehlendeSpalten)
{
    // These headers all resolve, though columns are missing. A missing name column is not
    // reported, as the last case shows. "CMR" stands in for EU, and "EUH-Sätze" alone is enough
    // for R-/H-Sätze not to be listed, while "MAK-Grenze" is not taken for a MAK column.
    const struct {
        std::vector<std::string_view> kopf;
        const char* fehlend; // Fehlende_Angaben, joined by ", "
    } faelle[] = {
        {{"Stoff", "MAK", "EU", "WGK", "R-Sätze"}, ""},
        {{"Stoff", "MAK-Grenze", "EU"}, "MAK, WGK, R-/H-Sätze"},
        {{"Produktname", "H-Sätze", "EUH-Sätze", "CMR", "AGW [mg/m³]", "WGK"}, ""},
        {{"Produktname", "EUH-Sätze", "WGK"}, "MAK, EU"},
        {{"MAK [ppm]", "EU", "WGK", "H-Sätze"},
         "MAK (die Spalte „MAK [ppm]“ steht in ppm; das Verfahren braucht mg/m³, umrechnen geht nur mit der Molmasse)"},
    };
    for (const auto& fall : faelle) {
        const Versuch<Spalten> spalten = Spalten_Finden(fall.kopf);
        ASSERT_TRUE(spalten) << spalten.Meldung();
        // Fehlende_Angaben gets the header's names besides the positions found, since it quotes
        // the column that is only in ppm.
        const std::vector<std::string> namen(fall.kopf.begin(), fall.kopf.end());
        std::string fehlend;
        for (const std::string& angabe : Fehlende_Angaben(*spalten, namen))
            fehlend += (fehlend.empty() ? "" : ", ") + angabe;
        EXPECT_EQ(fehlend, fall.fehlend);
    }

    // No name here is recognised as a rated column, so the search fails as a whole instead of
    // leaving gaps.
    const std::vector<std::string_view> ohne = {"Stoff", "MAK-Grenze", "Menge"};
    const std::string meldung = Spalten_Finden(ohne).Meldung();
    // Only the first sentence, up to the first full stop, is compared exactly; the list of names
    // after it is checked in pieces below.
    EXPECT_EQ(meldung.substr(0, meldung.find('.')),
              "Die Kopfzeile hat keine Spalte MAK, EU, WGK, R-Sätze oder H-Sätze");
    for (const char* gesucht : {"als MAK: MAK, MAK-Wert, MAK [mg/m³], AGW", "Grenzwert (mg/m³)",
                                "als EU: EU, EU-Klasse", "als WGK: WGK, WGK (AwSV), Wassergefährdungsklasse",
                                "als R-Sätze: R-Sätze", "als H-Sätze: H-Sätze, H-Sätze (CLP), Gefahrenhinweise"})
        EXPECT_NE(meldung.find(gesucht), std::string::npos) << gesucht << "\n" << meldung;
    // A limit value in ppm does not count as a rated column, so this header fails too, but with
    // its own reason.
    const std::vector<std::string_view> ppm = {"MAK [ppm]", "Menge"};
    EXPECT_NE(Spalten_Finden(ppm).Meldung().find("Der MAK-Wert steht nur in ppm"), std::string::npos);
    // Said to be absent, the last rated column leaves nothing to rate.
    EXPECT_FALSE(Spalten_Finden(std::vector<std::string_view>{"Stoff", "R-Sätze"}, Wahl({{R::R_Saetze, ""}})));

    // All four rated columns are there, yet the search fails: a name the user chose must exist,
    // even for a role that may otherwise be missing.
    const std::vector<std::string_view> kopf = {"MAK", "EU", "WGK", "R-Sätze"};
    EXPECT_EQ(Spalten_Finden(kopf, Wahl({{R::Name, "Artikel"}})).Meldung(),
              "Die Kopfzeile hat keine Spalte „Artikel“ für Stoffname");
}

// Two columns of one meaning: which one counts is not guessed. MAK beside
// AGW is no such pair: AGW is the newer name, and MAK counts. Two name or
// CAS columns are: the first is the name.
TEST(Kopf, DoppelteSpalten)
{
    // The second part is the piece of the message after "Die Kopfzeile hat ". Two AGW columns are
    // reported under MAK, the role they both serve.
    const std::pair<std::vector<std::string_view>, std::string> faelle[] = {
        {{"MAK", "EU", "WGK", "R-Sätze", "MAK [mg/m³]"}, "zwei Spalten für MAK: „MAK“ und „MAK [mg/m³]“"},
        {{"MAK", "EU", "EU-Klasse", "WGK", "R-Sätze"}, "zwei Spalten für EU: „EU“ und „EU-Klasse“"},
        {{"MAK", "EU", "WGK", "Wassergefährdungsklasse", "R-Sätze"}, "zwei Spalten für WGK"},
        {{"R-Satz", "MAK", "EU", "WGK", "R-Sätze"}, "zwei Spalten für R-Sätze: „R-Satz“ und „R-Sätze“"},
        {{"MAK", "EU", "WGK", "H-Sätze", "Gefahrenhinweise"}, "zwei Spalten für H-Sätze"},
        {{"AGW", "EU", "WGK", "R-Sätze", "AGW (mg/m³)"}, "zwei Spalten für MAK: „AGW“ und „AGW (mg/m³)“"},
    };
    for (const auto& [kopf, meldung] : faelle) {
        const Versuch<Spalten> spalten = Spalten_Finden(kopf);
        ASSERT_FALSE(spalten) << meldung;
        EXPECT_NE(spalten.Meldung().find("Die Kopfzeile hat " + meldung), std::string::npos) << spalten.Meldung();
    }
    // Both names fit the name role, and the first one, at position 0, is taken without an error.
    const std::vector<std::string_view> namen = {"Stoff", "Handelsname", "MAK", "EU", "WGK", "R-Sätze"};
    EXPECT_EQ(Spalten_Finden(namen)->name, 0U);
}

TEST(Rolle, Woerter)
{
    // The words are read regardless of case, with "ae" for "ä", and a single letter is enough for
    // the R and H sentences.
    const std::pair<const char*, Rolle> faelle[] = {
        {"MAK", R::MAK},    {"agw", R::MAK}, {"Name", R::Name},        {"Stoff", R::Name}, {"CAS", R::CAS},
        {"eu", R::EU},      {"WGK", R::WGK}, {"R-Sätze", R::R_Saetze}, {"r", R::R_Saetze}, {"H-Saetze", R::H_Saetze},
        {"h", R::H_Saetze},
    };
    for (const auto& [wort, rolle] : faelle)
        EXPECT_EQ(Rolle_Von(wort), rolle) << wort;
    EXPECT_EQ(Rolle_Von("Menge"), std::nullopt);
    // A role's own word must lead back to that role. A role added to Alle_Rollen is checked here
    // at once, and two roles sharing one word would fail.
    for (const Rolle rolle : Alle_Rollen)
        EXPECT_EQ(Rolle_Von(Rollenwort(rolle)), rolle);
}

} // namespace
