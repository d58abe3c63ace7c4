// The substitution check, axis by axis: which candidate is lower, higher or
// equal, and the verdict in words.

#include "register/Register.h"
#include "register/Vergleich.h"
#include "tests/register/Zeilenprobe.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// Each row holds name, MAK value, EU class, WGK and R phrases, in that order; the substance in use
// is passed first and the candidate second.
TEST(Vergleich, Urteile)
{
    const Zeilenergebnis in_verwendung = Bewertet({"Benzol", "", "1", "3", "R45 R11"});
    // log10(10000 / 190) = 1,72 for MAK, 5,00 for WGK 2 and 2,00 for R11 give 100 · (e^1,72 + e^5
    // + e^2 − 3) / (3 · e^7 − 3), the 4,82 expected below.
    const Zeilenergebnis besser = Bewertet({"Toluol", "190", "0", "2", "R11"});
    // R50 adds nothing to a WGK axis that WGK 3 already puts at 7,00, so this row ends at the same
    // 66,86 as Benzol.
    const Zeilenergebnis wasser = Bewertet({"X", "5", "1", "3", "R45 R11 R50"});
    const Zeilenergebnis gleich = Bewertet({"Benzol 2", "", "1", "3", "R11 R45"});
    const Zeilenergebnis kaputt = Bewertet({"Y", "x", "0", "0", ""});

    const Kandidatenvergleich b = Vergleichen(in_verwendung, besser, ',');
    // ASSERT ends the test here, since the axes and the verdict mean nothing if no comparison was
    // made.
    ASSERT_TRUE(b.verglichen);
    for (const Achsvergleich& achse : b.achsen)
        EXPECT_NE(achse.richtung, Richtung::Hoeher);
    EXPECT_EQ(b.qbw.richtung, Richtung::Niedriger);
    EXPECT_EQ(b.urteil, "senkt QBW von 66,86 auf 4,82; auf keiner Achse höher");

    // The axes come in the order MAK, WGK, R. R11 counts alike on both sides, so the third is
    // equal although the candidate carries more phrases.
    const Kandidatenvergleich w = Vergleichen(besser, wasser, ',');
    EXPECT_EQ(w.achsen[0].richtung, Richtung::Hoeher);
    EXPECT_EQ(w.achsen[1].richtung, Richtung::Hoeher);
    EXPECT_EQ(w.achsen[2].richtung, Richtung::Gleich);
    EXPECT_EQ(w.urteil,
              "Achtung: selbst KMR-Stoff (EU-Klasse 1, R45); höher auf der MAK-Achse (7,00 statt 1,72) und "
              "der WGK-Achse (7,00 statt 5,00); QBW 66,86 statt 4,82");

    // The same phrases in another order rate the same. For a KMR candidate the verdict then ends
    // after the warning, while the pair without KMR below is told that the QBW is equal.
    const Kandidatenvergleich g = Vergleichen(in_verwendung, gleich, ',');
    EXPECT_EQ(g.qbw.richtung, Richtung::Gleich);
    EXPECT_EQ(g.urteil, "Achtung: selbst KMR-Stoff (EU-Klasse 1, R45)");
    EXPECT_EQ(Vergleichen(besser, Bewertet({"Toluol 2", "190", "0", "2", "R11"}), ',').urteil,
              "gleicher QBW (4,82); auf keiner Achse höher");

    EXPECT_FALSE(Vergleichen(in_verwendung, kaputt, ',').verglichen);
    EXPECT_EQ(Vergleichen(in_verwendung, kaputt, ',').urteil,
              "nicht bewertet, nicht verglichen: MAK-Wert ist keine Zahl: 'x'");
    EXPECT_EQ(Vergleichen(kaputt, besser, '.').urteil, "nicht verglichen: der Stoff in Verwendung ist nicht bewertet");
    EXPECT_EQ(Richtungszeichen(Richtung::Hoeher), "▲ höher");
    EXPECT_EQ(Richtungszeichen(Richtung::Niedriger), "▼ niedriger");
    EXPECT_EQ(Richtungszeichen(Richtung::Gleich), "= gleich");
}

// A candidate that is itself KMR is named so ahead of everything, and a
// lower QBW is then no gain: NMP for Dichlormethan, by its H-statements
// too, and where it cannot be rated.
TEST(Vergleich, KMR_Ersatzstoff)
{
    const Zeilenergebnis dcm = Bewertet({"Dichlormethan", "180", "3", "2", "R40"});
    const struct {
        const char* wie;
        Zeilenergebnis kandidat;
        std::string urteil;
    } faelle[] = {
        {"R-Sätze", Bewertet({"NMP", "82", "0", "1", "R61 R36/37/38"}),
         "Achtung: selbst KMR-Stoff (R61); höher auf der "
         "R-Achse"},
        {"H-Sätze", Bewertet({"NMP", "82", "0", "1", "", "H360D H315 H319 H335"}),
         "Achtung: selbst KMR-Stoff (H360D); höher auf der R-Achse"},
        {"nicht bewertet", Bewertet({"NMP", "x", "0", "1", "R61"}),
         "Achtung: selbst KMR-Stoff (R61); nicht bewertet, nicht verglichen: MAK-Wert ist keine Zahl: 'x'"},
        {"beide KMR", Bewertet({"Tetrachlorethylen", "138", "3", "3", "R40 R51/53"}),
         "Achtung: selbst KMR-Stoff (EU-Klasse 3, R40); höher auf der WGK-Achse"},
    };
    for (const auto& fall : faelle) {
        const std::string urteil = Vergleichen(dcm, fall.kandidat, ',').urteil;
        // A prefix is enough: the warning has to come first, and the figures after it are left
        // open.
        EXPECT_TRUE(urteil.starts_with(fall.urteil)) << fall.wie << ": " << urteil;
        EXPECT_EQ(urteil.find("senkt"), std::string::npos) << fall.wie << ": " << urteil;
    }
}

} // namespace
