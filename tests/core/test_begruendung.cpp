/*
 * Compares the reasons Bew_Begruenden lists for each axis with fixed sentences, and holds its QBW
 * line against a separate Bew_Berechnen run on the same input, so explanation and evaluation
 * cannot drift apart unnoticed. The MAK reasons follow the order in which the score is formed:
 * limit value, EU class, phrases, upper limit. A final test covers the decimal point and the
 * one-line form.
 */
#include "evaluation/Bew_Begruenden.h"
#include "evaluation/Bew_Berechnen.h"
#include "evaluation/Zahlformat.h"

#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

namespace {

// Catalogue indices used below.
constexpr int R11 = 11, R23 = 28, R26 = 35, R36_38 = 52, R39_26_27_28 = 66, R45 = 84, R51_53 = 105;

using Saetze = std::vector<std::string>;

// The braces fill eingabe with limit value, EU class, WGK and catalogue indices, in that order.
struct Fall {
    const char* name;
    TBew_Eingabe eingabe;
    Saetze mak;
    Saetze wgk;
    // An empty list and a list with no phrase on this axis read differently: "keine R-Sätze"
    // against "kein R-Satz auf der R-Achse", as with R45, which scores on the MAK axis.
    Saetze r;
};

void PrintTo(const Fall& fall, std::ostream* os)
{
    *os << fall.name;
}

class Begruendung : public testing::TestWithParam<Fall> {};

// Each reason names the deciding input and every one it overruled; its
// formula ends in the value the evaluation gives.
TEST_P(Begruendung, Saetze)
{
    const Fall& fall = GetParam();
    const TBew_Begruendung b = Bew_Begruenden(fall.eingabe, ',');
    EXPECT_EQ(b.MAK, fall.mak);
    EXPECT_EQ(b.WGK, fall.wgk);
    EXPECT_EQ(b.R, fall.r);
    const TBew_Ergebnis e = Bew_Berechnen(fall.eingabe, ',');
    // The exponents are two-decimal texts, but the result comes from the unrounded scores. In the
    // case Beispiel the R score 3,001952 shows as 3,00 and QBW is 18,9511; working from the
    // printed exponents would give 18,9499.
    EXPECT_EQ(b.QBW, "QBW = 100 · (e^" + e.Text_Bew_MAK + " + e^" + e.Text_Bew_WGK + " + e^" + e.Text_Bew_R +
                         " − 3) / (3 · e^7 − 3) = " + Format_Fest(e.QBW, 4, ','));
}

// EU class 3 sets 6,00 even over a higher limit-value score, whereas phrases replace only a
// smaller one. Two phrases on one axis fit ln(e^a + e^b − 1): 5,00 and 7,00 give 7,13, which the
// upper limit cuts to 7,00. A limit value counts from 0,0001 upwards, and one above 10000 gives a
// negative logarithm that 0,00 replaces.
INSTANTIATE_TEST_SUITE_P(
    Faelle, Begruendung,
    testing::Values(Fall{"Beispiel",
                         {12.5, 3, 2, {R23, R51_53, R11, R36_38}},
                         {"MAK-Wert 12,5 mg/m³: log10(10000 / 12,5) = 2,90", "EU-Klasse 3 ersetzt 2,90 durch 6,00",
                          "R23: 5,00 – nicht größer"},
                         {"WGK 2: 5,00", "R51/53: 5,31 – ersetzt 5,00"},
                         {"R11 (2,00), R36/38 (2,62) zusammen: 3,00"}},
                    Fall{"EU3_senkt_MAK",
                         {0.001, 3, 0, {}},
                         {"MAK-Wert 0,001 mg/m³: log10(10000 / 0,001) = 7,00", "EU-Klasse 3 ersetzt 7,00 durch 6,00"},
                         {"WGK 0: 0,00"},
                         {"keine R-Sätze"}},
                    Fall{"Liste_ersetzt_EU",
                         {0, 3, 0, {R45}},
                         {"kein MAK-Wert", "EU-Klasse 3: 6,00", "R45: 7,00 – ersetzt 6,00"},
                         {"WGK 0: 0,00"},
                         {"kein R-Satz auf der R-Achse"}},
                    Fall{"Summe_gekappt",
                         {0, 0, 0, {R23, R26}},
                         {"kein MAK-Wert", "R23 (5,00), R26 (7,00) zusammen: 7,13 – ersetzt 0,00",
                          "Obergrenze 7,00 ersetzt 7,13"},
                         {"WGK 0: 0,00"},
                         {"kein R-Satz auf der R-Achse"}},
                    Fall{"MAK_Schwelle_gekappt",
                         {0.0001, 0, 3, {R39_26_27_28}},
                         {"MAK-Wert 0,0001 mg/m³: log10(10000 / 0,0001) = 8,00", "Obergrenze 7,00 ersetzt 8,00"},
                         {"WGK 3: 7,00"},
                         {"R39/26/27/28: 8,01", "Obergrenze 7,00 ersetzt 8,01"}},
                    Fall{"MAK_unter_Schwelle",
                         {0.00009, 1, 0, {}},
                         {"MAK-Wert 0,00009 mg/m³ zählt nicht (unter 0,0001)", "EU-Klasse 1: 7,00"},
                         {"WGK 0: 0,00"},
                         {"keine R-Sätze"}},
                    Fall{"MAK_ueber_Bezug",
                         {20000, 0, 1, {R11}},
                         {"MAK-Wert 20000 mg/m³: log10(10000 / 20000) = -0,30",
                          "keine R-Sätze auf dieser Achse: 0,00 ersetzt -0,30"},
                         {"WGK 1: 3,00"},
                         {"R11: 2,00"}}));

TEST(Begruendung, Punkt_und_eine_Zeile)
{
    const TBew_Begruendung b = Bew_Begruenden({12.5, 3, 2, {R23}}, '.');
    EXPECT_EQ(b.MAK.front(), "MAK-Wert 12.5 mg/m³: log10(10000 / 12.5) = 2.90");
    // Steps are joined by a middle dot and axes by a bar. The order is fixed: MAK, WGK, R-Sätze,
    // then the QBW formula.
    EXPECT_EQ(Begruendung_Einzeilig(b),
              "MAK: MAK-Wert 12.5 mg/m³: log10(10000 / 12.5) = 2.90 · EU-Klasse 3 ersetzt 2.90 durch 6.00 · R23: 5.00 "
              "– nicht größer | WGK: WGK 2: 5.00 | R-Sätze: kein R-Satz auf der R-Achse | QBW = 100 · (e^6.00 + "
              "e^5.00 + e^0.00 − 3) / (3 · e^7 − 3) = 16.7283");
}

} // namespace
