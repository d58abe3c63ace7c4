// The substitution check, axis by axis: which candidate is lower, higher or
// equal, and the verdict in words.

#include "register/Register.h"
#include "register/Vergleich.h"
#include "tests/register/Zeilenprobe.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

TEST(Vergleich, Urteile)
{
    const Zeilenergebnis in_verwendung = Bewertet({"Benzol", "", "1", "3", "R45 R11"});
    const Zeilenergebnis besser = Bewertet({"Toluol", "190", "0", "2", "R11"});
    const Zeilenergebnis wasser = Bewertet({"X", "5", "1", "3", "R45 R11 R50"});
    const Zeilenergebnis gleich = Bewertet({"Benzol 2", "", "1", "3", "R11 R45"});
    const Zeilenergebnis kaputt = Bewertet({"Y", "x", "0", "0", ""});

    const Kandidatenvergleich b = Vergleichen(in_verwendung, besser, ',');
    ASSERT_TRUE(b.verglichen);
    for (const Achsvergleich& achse : b.achsen)
        EXPECT_NE(achse.richtung, Richtung::Hoeher);
    EXPECT_EQ(b.qbw.richtung, Richtung::Niedriger);
    EXPECT_EQ(b.urteil, "senkt QBW von 66,86 auf 4,82; auf keiner Achse höher");

    const Kandidatenvergleich w = Vergleichen(besser, wasser, ',');
    EXPECT_EQ(w.achsen[0].richtung, Richtung::Hoeher);
    EXPECT_EQ(w.achsen[1].richtung, Richtung::Hoeher);
    EXPECT_EQ(w.achsen[2].richtung, Richtung::Gleich);
    EXPECT_EQ(w.urteil,
              "Achtung: selbst KMR-Stoff (EU-Klasse 1, R45); bringt neu: H350 (Carc. 1A/1B), H400 (Aquatic Acute 1); "
              "höher auf der MAK-Achse (7,00 statt 1,72) und der WGK-Achse (7,00 statt 5,00); QBW 66,86 statt 4,82");

    const Kandidatenvergleich g = Vergleichen(in_verwendung, gleich, ',');
    EXPECT_EQ(g.qbw.richtung, Richtung::Gleich);
    EXPECT_EQ(g.urteil, "Achtung: selbst KMR-Stoff (EU-Klasse 1, R45)");
    EXPECT_EQ(Vergleichen(besser, Bewertet({"Toluol 2", "190", "0", "2", "R11"}), ',').urteil,
              "gleicher QBW (4,82); auf keiner Achse höher");

    EXPECT_FALSE(Vergleichen(in_verwendung, kaputt, ',').verglichen);
    EXPECT_EQ(Vergleichen(in_verwendung, kaputt, ',').urteil,
              "Achtung: Datenlücke – Einstufung; nicht bewertet, nicht verglichen: MAK-Wert ist keine Zahl: 'x'");
    // Nothing known of the substance in use's classification: what a
    // candidate brings is not known either.
    EXPECT_EQ(Vergleichen(kaputt, besser, '.').urteil, "nicht verglichen: der Stoff in Verwendung ist nicht bewertet");
    EXPECT_FALSE(Vergleichen(kaputt, besser, '.').gefahren_bekannt);
    EXPECT_EQ(Richtungszeichen(Richtung::Hoeher), "▲ höher");
    EXPECT_EQ(Richtungszeichen(Richtung::Niedriger), "▼ niedriger");
    EXPECT_EQ(Richtungszeichen(Richtung::Gleich), "= gleich");
    EXPECT_EQ(Richtungszeichen(Richtung::Nicht_Vergleichbar), "nicht vergleichbar");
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
         "Achtung: selbst KMR-Stoff (R61); bringt neu: H360D (Repr. 1A/1B), H319 (Eye Irrit. 2), H335 (STOT SE 3 "
         "(resp. irrit.)), H315 (Skin Irrit. 2); höher auf der R-Achse"},
        {"H-Sätze", Bewertet({"NMP", "82", "0", "1", "", "H360D H315 H319 H335"}),
         "Achtung: selbst KMR-Stoff (H360D); bringt neu: H360D"},
        {"nicht bewertet", Bewertet({"NMP", "x", "0", "1", "R61"}),
         "Achtung: selbst KMR-Stoff (R61); bringt neu: H360D (Repr. 1A/1B); nicht bewertet, nicht verglichen: "
         "MAK-Wert ist keine Zahl: 'x'"},
        {"beide KMR", Bewertet({"Tetrachlorethylen", "138", "3", "3", "R40 R51/53"}),
         "Achtung: selbst KMR-Stoff (EU-Klasse 3, R40); bringt neu: H411 (Aquatic Chronic 2); höher auf der WGK-Achse"},
    };
    for (const auto& fall : faelle) {
        const std::string urteil = Vergleichen(dcm, fall.kandidat, ',').urteil;
        EXPECT_TRUE(urteil.starts_with(fall.urteil)) << fall.wie << ": " << urteil;
        EXPECT_EQ(urteil.find("senkt"), std::string::npos) << fall.wie << ": " << urteil;
    }
}

// Missing data never wins: a candidate about which nothing is known has
// its axes "nicht vergleichbar", and its verdict begins with the gap.
TEST(Vergleich, Datenluecken)
{
    static const std::vector<std::string_view> kopf = {"Stoff", "AGW", "EU", "WGK", "H-Sätze"};
    const auto bewertet = [](std::vector<std::string_view> felder) {
        Rohzeile zeile;
        zeile.felder = felder;
        Zeilenergebnis ergebnis;
        Zeile_Bewerten(zeile, *Spalten_Finden(kopf), Dezimalregel{}, ergebnis);
        return ergebnis;
    };
    const Zeilenergebnis dcm = bewertet({"Dichlormethan", "180", "0", "2", "H315 H319 H336 H351"});
    const Zeilenergebnis nichts = bewertet({"Abbeizer X", "", "0", "", ""});
    const Kandidatenvergleich v = Vergleichen(dcm, nichts, ',');
    ASSERT_TRUE(v.verglichen);
    for (const Achsvergleich& achse : v.achsen)
        EXPECT_EQ(achse.richtung, Richtung::Nicht_Vergleichbar);
    EXPECT_EQ(v.qbw.richtung, Richtung::Nicht_Vergleichbar);
    EXPECT_EQ(Achsentext(v.achsen[1], 2, ','), "nicht vergleichbar: WGK fehlt");
    EXPECT_EQ(Achsentext(v.achsen[0], 2, ','), "nicht vergleichbar: kein AGW");
    EXPECT_TRUE(v.urteil.starts_with("Achtung: Datenlücke – WGK, Einstufung")) << v.urteil;
    EXPECT_EQ(v.urteil.find("auf keiner Achse höher"), std::string::npos) << v.urteil;
    EXPECT_EQ(v.urteil.find("senkt"), std::string::npos) << v.urteil;

    // A WGK alone missing: that axis, and QBW with it, are not compared;
    // the others are.
    const Zeilenergebnis ohne_wgk = bewertet({"Y", "180", "0", "", "H315 H319 H336 H351"});
    const Kandidatenvergleich w = Vergleichen(dcm, ohne_wgk, ',');
    EXPECT_EQ(w.achsen[0].richtung, Richtung::Gleich);
    EXPECT_EQ(w.achsen[1].richtung, Richtung::Nicht_Vergleichbar);
    EXPECT_EQ(w.achsen[2].richtung, Richtung::Gleich);
    EXPECT_EQ(w.urteil,
              "Achtung: selbst KMR-Stoff (H351); Datenlücke – WGK; QBW 12,83 statt 17,31, nicht vergleichbar");

    // What a candidate lacks can only raise its score: where it is higher
    // already, it is higher; and an EU class leaves no room for a MAK value.
    const Zeilenergebnis krebs = bewertet({"Z", "", "1", "", "H350"});
    const Kandidatenvergleich k = Vergleichen(dcm, krebs, ',');
    EXPECT_EQ(k.achsen[0].richtung, Richtung::Hoeher);
    EXPECT_EQ(k.achsen[1].richtung, Richtung::Nicht_Vergleichbar);
}

// The hazards a candidate brings and drops, by CLP class and category, from
// its H-statements or from its R-phrases read back; a new one is named
// first, never "auf keiner Achse höher".
TEST(Vergleich, NeueUndEntfalleneGefahren)
{
    static const std::vector<std::string_view> kopf = {"Stoff", "AGW", "WGK", "R-Sätze", "H-Sätze"};
    const auto bewertet = [](std::vector<std::string_view> felder) {
        Rohzeile zeile;
        zeile.felder = felder;
        Zeilenergebnis ergebnis;
        Zeile_Bewerten(zeile, *Spalten_Finden(kopf), Dezimalregel{}, ergebnis);
        return ergebnis;
    };
    const Zeilenergebnis dcm = bewertet({"Dichlormethan", "180", "2", "", "H315, H319, H336, H351"});
    const Zeilenergebnis benzylalkohol = bewertet({"Abbeizer", "180", "1", "", "H302, H314 (1B), H319"});
    const Kandidatenvergleich v = Vergleichen(dcm, benzylalkohol, ',');
    EXPECT_EQ(v.neue_gefahren, (std::vector<std::string>{"H302 (Acute Tox. 4 (oral))", "H314 (Skin Corr. 1B)"}));
    EXPECT_EQ(v.entfallene_gefahren,
              (std::vector<std::string>{"H315 (Skin Irrit. 2)", "H336 (STOT SE 3 (narcosis))", "H351 (Carc. 2)"}));
    EXPECT_TRUE(v.urteil.starts_with("Achtung: bringt neu: H302 (Acute Tox. 4 (oral)), H314 (Skin Corr. 1B)"))
        << v.urteil;
    EXPECT_EQ(v.urteil.find("auf keiner Achse höher"), std::string::npos) << v.urteil;

    // Old R-phrases are read back through the same table: R34 is H314 of
    // Skin Corr. 1B, R36/38 is H319 and H315.
    const Zeilenergebnis alt = bewertet({"Alt", "180", "2", "R34 R36/38 R48/23", ""});
    const std::vector<Gefahr> gefahren = Gefahren(alt);
    std::vector<std::string> texte;
    for (const Gefahr& gefahr : gefahren)
        texte.push_back(gefahr.Text());
    EXPECT_EQ(texte, (std::vector<std::string>{"H314 (Skin Corr. 1B)", "H319 (Eye Irrit. 2)", "H315 (Skin Irrit. 2)",
                                               "H372 (STOT RE 1)"}));
    EXPECT_TRUE(Vergleichen(alt, benzylalkohol, ',').neue_gefahren ==
                (std::vector<std::string>{"H302 (Acute Tox. 4 (oral))"}));
}

} // namespace
