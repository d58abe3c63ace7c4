// Data gaps: the inputs a row's rating rests on that the register does not
// give. A WGK that is not there, and no word on the classification; an
// empty MAK is none, and "keine" or "nicht eingestuft" say something.

#include "register/Register.h"

#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

namespace {

struct Lueckenfall {
    const char* name;
    std::vector<std::string_view> kopf;
    std::vector<std::string_view> felder;
    const char* luecken; // as the column Datenlücken says them
};

void PrintTo(const Lueckenfall& fall, std::ostream* os)
{
    *os << fall.name;
}

class Datenluecken : public testing::TestWithParam<Lueckenfall> {};
TEST_P(Datenluecken, Benannt)
{
    const Lueckenfall& fall = GetParam();
    const Versuch<Spalten> spalten = Spalten_Finden(fall.kopf);
    ASSERT_TRUE(spalten) << spalten.Meldung();
    Rohzeile zeile;
    zeile.felder = fall.felder;
    Zeilenergebnis ergebnis;
    Zeile_Bewerten(zeile, *spalten, Dezimalregel{}, ergebnis);
    EXPECT_EQ(Datenluecken_Text(ergebnis.luecken), fall.luecken);
}

const std::vector<std::string_view> Voll = {"Stoff", "MAK", "WGK", "R-Sätze", "H-Sätze"};
INSTANTIATE_TEST_SUITE_P(
    Faelle, Datenluecken,
    testing::Values(
        Lueckenfall{"Alles_da", Voll, {"A", "12", "1", "R11", ""}, ""},
        Lueckenfall{"MAK_leer_ist_keine", Voll, {"A", "", "1", "", "H225"}, ""},
        Lueckenfall{"nwg_ist_eine_Klasse", Voll, {"A", "", "nwg", "", "H225"}, ""},
        Lueckenfall{"awg_ist_bewertet", Voll, {"A", "", "awg", "", "H225"}, ""},
        Lueckenfall{"WGK_leer", Voll, {"A", "5", "", "R11", ""}, "WGK"},
        Lueckenfall{"WGK_kA", Voll, {"A", "5", "k. A.", "R11", ""}, "WGK"},
        Lueckenfall{"Keine_Einstufung", Voll, {"A", "5", "2", "", ""}, "Einstufung"},
        Lueckenfall{"Einstufung_kA", Voll, {"A", "5", "2", "k.A.", "-"}, "Einstufung"},
        Lueckenfall{"Keine_heisst_nicht_eingestuft", Voll, {"A", "5", "2", "keine", ""}, ""},
        Lueckenfall{"Nicht_eingestuft", Voll, {"A", "5", "2", "", "nicht eingestuft"}, ""},
        Lueckenfall{"Beides", Voll, {"A", "5", "", "", ""}, "WGK, Einstufung"},
        // A role without a column counts for every row.
        Lueckenfall{"Ohne_WGK_Spalte", {"Stoff", "MAK", "H-Sätze"}, {"A", "5", "H225"}, "WGK"},
        Lueckenfall{"Ohne_Saetze_Spalten", {"Stoff", "MAK", "WGK"}, {"A", "5", "1"}, "Einstufung"},
        Lueckenfall{"EUH_allein_stuft_ein", {"Stoff", "WGK", "H-Sätze", "EUH-Sätze"}, {"A", "1", "", "EUH066"}, ""}));

// "nicht eingestuft" reads as no statement, not as an unknown one.
TEST(Datenluecken, NichtEingestuftIstKeinFehler)
{
    const std::vector<std::string_view> kopf = {"Stoff", "WGK", "R-Sätze", "H-Sätze"};
    for (const char* text : {"nicht eingestuft", "Nicht kennzeichnungspflichtig", "kein Gefahrstoff"}) {
        Rohzeile zeile;
        const std::vector<std::string_view> felder = {"A", "1", text, text};
        zeile.felder = felder;
        Zeilenergebnis ergebnis;
        Zeile_Bewerten(zeile, *Spalten_Finden(kopf), Dezimalregel{}, ergebnis);
        EXPECT_EQ(ergebnis.art, Zeilenergebnis::Art::Bewertet) << text << ": " << ergebnis.fehler;
        EXPECT_EQ(ergebnis.luecken, 0) << text;
    }
}

} // namespace
