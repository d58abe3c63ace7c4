// Which phrases, statements and substances are carcinogenic, mutagenic or
// toxic for reproduction: exactly the codes the rules name.

#include "catalogue/Data_Unit.h"
#include "catalogue/H_Saetze.h"
#include "register/H_Satzliste.h"
#include "register/Kmr.h"
#include "register/R_Satzliste.h"
#include "register/Register.h"

#include <gtest/gtest.h>

#include <set>
#include <string>

namespace {

// Takes a catalogue position, counted from 1, and drops the padding blanks of the name, so that "R
// 1" compares as "R1".
std::string Code(int index)
{
    std::string code;
    for (const char c : R_Saetze[index].Name)
        if (c != ' ')
            code += c;
    return code;
}

// The set in full: every code of the catalogue and of the H table is held
// against it, so that a code added to either is decided on.
TEST(KMR, GenauDieseCodes)
{
    // R-phrases are counted from 1 up to and including R_Satz_Anzahl, H-statements from 0 up to
    // but excluding H_Satz_Anzahl. Mixing up the two ranges would skip an entry or read beyond the
    // table.
    const std::set<std::string> r_saetze = {"R40", "R45", "R46", "R49", "R60", "R61", "R62", "R63", "R68"};
    for (int i = 1; i <= R_Satz_Anzahl; ++i)
        EXPECT_EQ(KMR_Satz(i), r_saetze.count(Code(i)) == 1) << Code(i);
    const std::set<std::string> h_saetze = {"H340",   "H341",   "H350",   "H350i", "H351",  "H360",  "H360F", "H360D",
                                            "H360FD", "H360Fd", "H360Df", "H361",  "H361f", "H361d", "H361fd"};
    for (std::size_t i = 0; i < H_Satz_Anzahl; ++i)
        EXPECT_EQ(KMR_H_Satz(static_cast<int>(i)), h_saetze.count(std::string(H_Saetze[i].Code)) == 1)
            << H_Saetze[i].Code;
    // Positions just outside the tables must give false rather than be used as an index.
    EXPECT_FALSE(KMR_Satz(0));
    EXPECT_FALSE(KMR_Satz(R_Satz_Anzahl + 1));
    EXPECT_FALSE(KMR_H_Satz(-1));
}

TEST(KMR, Stoffe)
{
    // The lookups are dereferenced unchecked, so the codes used here must remain in the catalogue
    // and in the H table.
    const int r45 = *R_Satz_Suchen("R45");
    const int r11 = *R_Satz_Suchen("R11");
    const std::vector<int> ohne = {r11};
    const std::vector<int> mit = {r11, r45};
    const std::vector<int> h_ohne = {*H_Satz_Suchen("H362"), *H_Satz_Suchen("H371")};
    const std::vector<int> h_mit = {*H_Satz_Suchen("H225"), *H_Satz_Suchen("H361d")};
    // Class, R-phrases and H-statements each suffice alone: every positive case below leaves the
    // other two sources without a KMR entry. H362 and H371 serve as statements that do not count.
    for (const int klasse : {1, 2, 3})
        EXPECT_TRUE(KMR_Stoff(klasse, ohne, {})) << klasse;
    EXPECT_FALSE(KMR_Stoff(0, ohne, h_ohne));
    EXPECT_TRUE(KMR_Stoff(0, mit, {}));
    EXPECT_TRUE(KMR_Stoff(0, {}, h_mit));
}

// A row is a KMR substance by what can be read of it, rated or not; a CLP
// category counts as its class and says so in the reasons.
TEST(KMR, Zeilen)
{
    const std::vector<std::string_view> kopf = {"Stoff", "MAK", "EU", "WGK", "R-Sätze", "H-Sätze"};
    const Spalten spalten = *Spalten_Finden(kopf);
    // Row C is faulty twice, by its MAK value and by R13, and still counts through R68, so reading
    // goes on behind an unknown code. "R68/20, R40/21" does not count although both begin with the
    // number of a KMR phrase: the whole combined code decides. In row D "K2" is not accepted as a
    // class, so it gives an error and no flag.
    const struct {
        std::vector<std::string_view> felder;
        bool kmr;
        Zeilenergebnis::Art art;
    } faelle[] = {
        {{"A", "1", "0", "0", "R11", ""}, false, Zeilenergebnis::Art::Bewertet},
        {{"B", "1", "Carc. 1B", "0", "", ""}, true, Zeilenergebnis::Art::Bewertet},
        {{"C", "x", "", "0", "R13, R68", ""}, true, Zeilenergebnis::Art::Fehlerhaft},
        {{"Organschaden", "1", "", "0", "R68/20, R40/21", ""}, false, Zeilenergebnis::Art::Bewertet},
        {{"D", "1", "K2", "0", "R11", ""}, false, Zeilenergebnis::Art::Fehlerhaft},
        {{"E", "1", "3", "0", "", ""}, true, Zeilenergebnis::Art::Bewertet},
        {{"H", "1", "", "0", "", "H225, H350i"}, true, Zeilenergebnis::Art::Bewertet},
        {{"H_neben_R", "1", "", "0", "R11", "H341"}, true, Zeilenergebnis::Art::Bewertet},
        {{"H_fehlerhaft", "1", "", "0", "", "H399, H360Fd"}, true, Zeilenergebnis::Art::Fehlerhaft},
        {{"Stillzeit", "1", "", "0", "", "H362"}, false, Zeilenergebnis::Art::Bewertet},
    };
    for (const auto& fall : faelle) {
        Rohzeile zeile;
        zeile.felder = fall.felder;
        // A fresh result for each case, so that a flag or an error text cannot carry over from the
        // row before.
        Zeilenergebnis ergebnis;
        Zeile_Bewerten(zeile, spalten, Dezimalregel{}, ergebnis);
        EXPECT_EQ(ergebnis.kmr, fall.kmr) << fall.felder[0];
        EXPECT_EQ(ergebnis.art, fall.art) << fall.felder[0] << ": " << ergebnis.fehler;
    }
    Rohzeile zeile;
    // "Carc. 1B" is read as class 2, which raises the MAK axis from log10(10000 / 12,5) = 2,90 to
    // 7,00. The reason for the class comes first and the replacement third.
    const std::vector<std::string_view> clp = {"B", "12,5", "Carc. 1B", "2", "R23,R51/53,R11,R36/38", ""};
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
