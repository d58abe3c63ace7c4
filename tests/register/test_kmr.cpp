// Which phrases and substances are carcinogenic, mutagenic or toxic for
// reproduction: the set read from the catalogue's wording is the set the
// codes name.

#include "catalogue/Data_Unit.h"
#include "register/Kmr.h"
#include "register/R_Satzliste.h"
#include "register/Register.h"

#include <gtest/gtest.h>

#include <set>
#include <string>

namespace {

std::string Code(int index)
{
    std::string code;
    for (const char c : R_Saetze[index].Name)
        if (c != ' ')
            code += c;
    return code;
}

TEST(KMR, SaetzeNachDemWortlaut)
{
    const std::set<std::string> einzeln = {"R40", "R45", "R46", "R49", "R60", "R61", "R62", "R63", "R68"};
    std::set<std::string> gefunden;
    for (int i = 1; i <= R_Satz_Anzahl; ++i) {
        const std::string code = Code(i);
        // The phrases themselves and every combination that contains R40 or R68.
        const bool erwartet = einzeln.count(code) || code.rfind("R40/", 0) == 0 || code.rfind("R68/", 0) == 0;
        EXPECT_EQ(KMR_Satz(i), erwartet) << code;
        if (KMR_Satz(i))
            gefunden.insert(code);
    }
    EXPECT_TRUE(gefunden.count("R68/20"));
    EXPECT_EQ(gefunden.size(), 9u + 7u + 7u); // R40 and R68 with seven combinations each
    EXPECT_FALSE(KMR_Satz(0));
    EXPECT_FALSE(KMR_Satz(R_Satz_Anzahl + 1));
}

TEST(KMR, Stoffe)
{
    const int r45 = *R_Satz_Suchen("R45");
    const int r11 = *R_Satz_Suchen("R11");
    const std::vector<int> ohne = {r11};
    const std::vector<int> mit = {r11, r45};
    for (const int klasse : {1, 2, 3})
        EXPECT_TRUE(KMR_Stoff(klasse, ohne)) << klasse;
    EXPECT_FALSE(KMR_Stoff(0, ohne));
    EXPECT_TRUE(KMR_Stoff(0, mit));
}

// A row is a KMR substance by what can be read of it, rated or not; a CLP
// category counts as its class and says so in the reasons.
TEST(KMR, Zeilen)
{
    const std::vector<std::string_view> kopf = {"Stoff", "MAK", "EU", "WGK", "R-Sätze"};
    const Spalten spalten = *Spalten_Finden(kopf);
    const struct {
        std::vector<std::string_view> felder;
        bool kmr;
        Zeilenergebnis::Art art;
    } faelle[] = {
        {{"A", "1", "0", "0", "R11"}, false, Zeilenergebnis::Art::Bewertet},
        {{"B", "1", "Carc. 1B", "0", ""}, true, Zeilenergebnis::Art::Bewertet},
        {{"C", "x", "", "0", "R13, R68/20"}, true, Zeilenergebnis::Art::Fehlerhaft},
        {{"D", "1", "K2", "0", "R11"}, false, Zeilenergebnis::Art::Fehlerhaft},
        {{"E", "1", "3", "0", ""}, true, Zeilenergebnis::Art::Bewertet},
    };
    for (const auto& fall : faelle) {
        Rohzeile zeile;
        zeile.felder = fall.felder;
        Zeilenergebnis ergebnis;
        Zeile_Bewerten(zeile, spalten, Dezimalregel{}, ergebnis);
        EXPECT_EQ(ergebnis.kmr, fall.kmr) << fall.felder[0];
        EXPECT_EQ(ergebnis.art, fall.art) << fall.felder[0] << ": " << ergebnis.fehler;
    }
    Rohzeile zeile;
    const std::vector<std::string_view> clp = {"B", "12,5", "Carc. 1B", "2", "R23,R51/53,R11,R36/38"};
    zeile.felder = clp;
    Zeilenergebnis ergebnis;
    Zeile_Bewerten(zeile, spalten, Dezimalregel{}, ergebnis);
    Zeilentexte(ergebnis, ',');
    EXPECT_EQ(ergebnis.eingabe.EU_Klasse, 2);
    EXPECT_EQ(ergebnis.ergebnis.Text_MAK, "12,50 /EU= 2");
    const TBew_Begruendung begruendung = Zeilenbegruendung(ergebnis, ',');
    EXPECT_EQ(begruendung.MAK.front(), "Carc. 1B (CLP) = EU-Klasse 2");
    EXPECT_EQ(begruendung.MAK.at(2), "EU-Klasse 2 ersetzt 2,90 durch 7,00");
}

} // namespace
