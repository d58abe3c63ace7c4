/*
 * Checks the scores, texts and final value of Bew_Berechnen. One table holds the expected texts in
 * German notation and runs with both decimal marks, the number texts being converted for the
 * point. The tests after it look at what rounded texts hide: unrounded scores, the exact ends of
 * the scale and the rule that a longer phrase list never lowers a score.
 */
#include "evaluation/Bew_Berechnen.h"
#include "evaluation/Zahlformat.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <ostream>
#include <string>
#include <vector>

namespace {

// Catalogue indices used below.
constexpr int R10 = 10, R11 = 11, R20 = 21, R23 = 28, R26 = 35, R36_38 = 52, R39_26_27_28 = 66, R45 = 84, R51_53 = 105,
              R59 = 114;

struct Fall {
    const char* name;
    TBew_Eingabe eingabe;
    // Texts as a German system shows them; the result field with 4 decimals.
    const char* text_mak;
    const char* text_wgk;
    // Codes stand in input order with the catalogue spelling, so R10 brings its trailing blank
    // along: "R10 ,R11".
    const char* text_r_werte;
    const char* bew_mak;
    const char* bew_wgk;
    const char* bew_r;
    const char* qbw_feld;
};

std::vector<Fall> Faelle()
{
    // Without EU class or phrases the MAK score is log10(10000 / value), held between 0 and 7: 1
    // gives 4,00 and 20000 gives 0,00. WGK 1, 2 and 3 start at 3, 5 and 7. WGK 1 alone yields 100
    // · (e^3 − 1) / (3 · e^7 − 3) = 0,5807.
    return {
        {"Beispiel",
         {12.5, 3, 2, {R23, R51_53, R11, R36_38}},
         "12,50 /EU= 3",
         "2",
         "R23,R51/53,R11,R36/38",
         "6,00",
         "5,31",
         "3,00",
         "18,9511"},
        {"Nichts", {0, 0, 0, {}}, "-", "0", "-", "0,00", "0,00", "0,00", "0,0000"},
        {"MAK_Schwelle_gilt", {0.0001, 0, 0, {}}, "0,00", "0", "-", "7,00", "0,00", "0,00", "33,3333"},
        {"MAK_unter_Schwelle", {0.00009, 0, 0, {}}, "-", "0", "-", "0,00", "0,00", "0,00", "0,0000"},
        {"MAK_negativ", {-5, 0, 0, {}}, "-", "0", "-", "0,00", "0,00", "0,00", "0,0000"},
        {"MAK_Bezugswert", {10000, 0, 0, {}}, "10000,00", "0", "-", "0,00", "0,00", "0,00", "0,0000"},
        {"MAK_ueber_Bezug_wird_0", {20000, 0, 0, {}}, "20000,00", "0", "-", "0,00", "0,00", "0,00", "0,0000"},
        {"MAK_wissenschaftlich", {250000, 0, 0, {}}, "2,5E5", "0", "-", "0,00", "0,00", "0,00", "0,0000"},
        {"MAK_fuenf_Stellen", {1234.567, 0, 0, {}}, "1234,60", "0", "-", "0,91", "0,00", "0,00", "0,0450"},
        {"MAK_12345_678", {12345.678, 0, 0, {}}, "12346,00", "0", "-", "0,00", "0,00", "0,00", "0,0000"},
        {"MAK_99999_4", {99999.4, 0, 0, {}}, "99999,00", "0", "-", "0,00", "0,00", "0,00", "0,0000"},
        {"MAK_99999_5", {99999.5, 0, 0, {}}, "1E5", "0", "-", "0,00", "0,00", "0,00", "0,0000"},
        {"MAK_0_125", {0.125, 0, 0, {}}, "0,13", "0", "-", "4,90", "0,00", "0,00", "4,0678"},
        {"EU1_ohne_MAK", {0, 1, 0, {}}, "- /EU= 1", "0", "-", "7,00", "0,00", "0,00", "33,3333"},
        {"EU2_ersetzt", {1, 2, 0, {}}, "1,00 /EU= 2", "0", "-", "7,00", "0,00", "0,00", "33,3333"},
        {"EU3_senkt", {0.001, 3, 0, {}}, "0,00 /EU= 3", "0", "-", "6,00", "0,00", "0,00", "12,2434"},
        {"EU3_hebt", {1, 3, 0, {}}, "1,00 /EU= 3", "0", "-", "6,00", "0,00", "0,00", "12,2434"},
        {"Liste_kleiner_als_MAK", {1, 0, 0, {R20}}, "1,00", "0", "R20", "4,00", "0,00", "0,00", "1,6307"},
        {"Liste_ueber_EU3", {0, 3, 0, {R45}}, "- /EU= 3", "0", "R45", "7,00", "0,00", "0,00", "33,3333"},
        {"WGK1", {0, 0, 1, {}}, "-", "1", "-", "0,00", "3,00", "0,00", "0,5807"},
        {"WGK2", {0, 0, 2, {}}, "-", "2", "-", "0,00", "5,00", "0,00", "4,4849"},
        {"WGK3", {0, 0, 3, {}}, "-", "3", "-", "0,00", "7,00", "0,00", "33,3333"},
        {"WGK2_Liste_hebt", {0, 0, 2, {R51_53}}, "-", "2", "R51/53", "0,00", "5,31", "0,00", "6,1258"},
        {"Einzelsatz_eigene_Bewertung", {0, 0, 0, {R26}}, "-", "0", "R26", "7,00", "0,00", "0,00", "33,3333"},
        {"Zwei_Saetze_einer_Achse", {0, 0, 0, {R11, R36_38}}, "-", "0", "R11,R36/38", "0,00", "0,00", "3,00", "0,5818"},
        {"Umgekehrte_Reihenfolge", {0, 0, 0, {R36_38, R11}}, "-", "0", "R36/38,R11", "0,00", "0,00", "3,00", "0,5818"},
        {"Summe_gekappt", {0, 0, 0, {R23, R26}}, "-", "0", "R23,R26", "7,00", "0,00", "0,00", "33,3333"},
        {"Satz_ueber_7_gekappt",
         {0, 0, 0, {R39_26_27_28}},
         "-",
         "0",
         "R39/26/27/28",
         "0,00",
         "0,00",
         "7,00",
         "33,3333"},
        {"Alles_maximal", {0.0005, 0, 3, {R59}}, "0,00", "3", "R59", "7,00", "7,00", "7,00", "100,0000"},
        {"R10_behaelt_Leerzeichen", {0, 0, 0, {R10, R11}}, "-", "0", "R10 ,R11", "0,00", "0,00", "2,21", "0,2467"},
    };
}

void PrintTo(const Fall& fall, std::ostream* os)
{
    *os << fall.name;
}

std::string Punkt(std::string text)
{
    // Replaces each comma, so this suits only texts whose commas are decimal signs, not a list of
    // codes.
    std::replace(text.begin(), text.end(), ',', '.');
    return text;
}

// Carries the decimal mark next to the case, so each row of the table runs once with comma and
// once with point.
class Bewertung : public testing::TestWithParam<std::tuple<Fall, char>> {};

TEST_P(Bewertung, TexteUndWert)
{
    const auto& [fall, dezimal] = GetParam();
    // dezimal is a structured binding, which a lambda cannot capture by name before C++20, so an
    // init capture copies it.
    const auto zahl = [dezimal = dezimal](const char* deutsch) {
        return dezimal == ',' ? std::string(deutsch) : Punkt(deutsch);
    };

    const TBew_Ergebnis e = Bew_Berechnen(fall.eingabe, dezimal);

    EXPECT_EQ(e.Text_MAK, zahl(fall.text_mak));
    EXPECT_EQ(e.Text_WGK, fall.text_wgk);
    EXPECT_EQ(e.Text_R_Werte, fall.text_r_werte); // the comma here joins codes
    EXPECT_EQ(e.Text_Bew_MAK, zahl(fall.bew_mak));
    EXPECT_EQ(e.Text_Bew_WGK, zahl(fall.bew_wgk));
    EXPECT_EQ(e.Text_Bew_R, zahl(fall.bew_r));
    EXPECT_EQ(Format_Fest(e.QBW, 4, dezimal), zahl(fall.qbw_feld));
    // The bounds are checked on the numbers too, because a value slightly outside them would still
    // print as 0,00 or 7,00.
    for (double norm : {e.Norm_MAK, e.Norm_WGK, e.Norm_R}) {
        EXPECT_GE(norm, 0.0);
        EXPECT_LE(norm, 7.0);
    }
}

INSTANTIATE_TEST_SUITE_P(Faelle, Bewertung, testing::Combine(testing::ValuesIn(Faelle()), testing::Values(',', '.')),
                         [](const auto& info) {
                             // GoogleTest accepts only letters, digits and underscores here and
                             // needs unique names. The suffix keeps the two runs of a case apart;
                             // the case names themselves must differ.
                             return std::string(std::get<0>(info.param).name) +
                                    (std::get<1>(info.param) == ',' ? "_Komma" : "_Punkt");
                         });

TEST(Bewertung, BeispielZwischenwerte)
{
    const TBew_Ergebnis e = Bew_Berechnen({12.5, 3, 2, {R23, R51_53, R11, R36_38}}, ',');
    EXPECT_DOUBLE_EQ(e.Norm_MAK, 6.0);
    EXPECT_DOUBLE_EQ(e.Norm_WGK, 5.31);
    // This is ln(e^2 + e^2,62 − 1) for R11 and R36/38, which the text field shows as 3,00.
    EXPECT_NEAR(e.Norm_R, 3.001952, 1e-6);
    EXPECT_NEAR(e.QBW, 18.951106, 1e-6);
}

TEST(Bewertung, Endwerte)
{
    EXPECT_EQ(Bew_Berechnen({}, ',').QBW, 0.0);
    // With three axes at 7 the numerator equals 3 · e^7 − 3, so the result is 100. One axis at 7
    // leaves e^7 − 1, a third of that.
    EXPECT_DOUBLE_EQ(Bew_Berechnen({0.0005, 1, 3, {R59}}, ',').QBW, 100.0);
    EXPECT_DOUBLE_EQ(Bew_Berechnen({0, 1, 0, {}}, ',').QBW, 100.0 / 3.0);
}

// A phrase whose score on an axis is 0 leaves that axis where it was, so
// adding phrases never lowers a score.
TEST(Bewertung, WeitereSaetzeSenkenNie)
{
    std::vector<int> liste;
    double mak = 0, wgk = 0, r = 0;
    for (int index = 1; index <= 130; ++index) {
        liste.push_back(index);
        const TBew_Ergebnis e = Bew_Berechnen({0, 0, 0, liste}, ',');
        EXPECT_GE(e.Norm_MAK, mak) << index;
        EXPECT_GE(e.Norm_WGK, wgk) << index;
        EXPECT_GE(e.Norm_R, r) << index;
        mak = e.Norm_MAK, wgk = e.Norm_WGK, r = e.Norm_R;
    }
    // By the last entry each axis has reached its upper limit, so exact equality holds.
    EXPECT_EQ(mak, 7.0);
    EXPECT_EQ(wgk, 7.0);
    EXPECT_EQ(r, 7.0);
}

} // namespace
