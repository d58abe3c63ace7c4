// The rated fields as registers write them: each accepted form gives its
// value, each refused one a message that says why.

#include "register/Felder.h"
#include "register/Kodierung.h"
#include "register/Meldungen.h"
#include "register/R_Satzliste.h"
#include "register/Spalten.h"

#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <variant>
#include <vector>

namespace {

// A number, or a piece of the message that must come instead.
using Erwartet = std::variant<double, const char*>;

struct MAK_Fall {
    const char* text;
    char konvention;
    Erwartet erwartet;
};

void PrintTo(const MAK_Fall& fall, std::ostream* os)
{
    *os << "'" << fall.text << "' mit " << fall.konvention;
}

class MAK : public testing::TestWithParam<MAK_Fall> {};

TEST_P(MAK, Lesen)
{
    const MAK_Fall& fall = GetParam();
    Dezimalregel regel;
    regel.zeichen = fall.konvention;
    const Versuch<double> gelesen = MAK_Lesen(fall.text, regel);
    EXPECT_EQ(MAK_Lesbar(fall.text, fall.konvention), static_cast<bool>(gelesen));
    if (const double* zahl = std::get_if<double>(&fall.erwartet)) {
        ASSERT_TRUE(gelesen) << gelesen.Meldung();
        EXPECT_EQ(*gelesen, *zahl);
    } else {
        ASSERT_FALSE(gelesen) << *gelesen;
        EXPECT_NE(gelesen.Meldung().find(std::get<const char*>(fall.erwartet)), std::string::npos) << gelesen.Meldung();
    }
}

constexpr const char* Zum_Komma = "passt nicht zum Dezimalkomma des Verzeichnisses (mit Dezimalpunkt: --dezimal .)";
constexpr const char* Zum_Punkt = "passt nicht zum Dezimalpunkt des Verzeichnisses (mit Dezimalkomma: --dezimal ,)";
constexpr const char* Keine_Zahl = "MAK-Wert ist keine Zahl";
constexpr const char* In_ppm = "ist nicht in mg/m³; umrechnen geht nur mit der Molmasse";
constexpr const char* Grenze = "ist eine Grenze, kein Wert";
constexpr const char* Negativ = "ist negativ; ein MAK-Wert ist größer als 0";

INSTANTIATE_TEST_SUITE_P(
    Faelle, MAK,
    testing::Values(
        // The register's own separator, and nothing at all.
        MAK_Fall{"12,5", ',', 12.5}, MAK_Fall{"12.5", '.', 12.5}, MAK_Fall{" 0,0001 ", ',', 0.0001},
        MAK_Fall{"1e-4", ',', 0.0001}, MAK_Fall{"1,5E3", ',', 1500.0}, MAK_Fall{"-5", ',', Negativ},
        MAK_Fall{"-12,5", ',', Negativ}, MAK_Fall{"+12,5", ',', 12.5}, MAK_Fall{"-0", ',', 0.0}, MAK_Fall{"", ',', 0.0},
        MAK_Fall{"  ", '.', 0.0}, MAK_Fall{"-", ',', 0.0}, MAK_Fall{"–", '.', 0.0},
        // The other separator groups thousands, and does nothing else.
        MAK_Fall{"1.200", ',', 1200.0}, MAK_Fall{"1.200,5", ',', 1200.5}, MAK_Fall{"12.500.000", ',', 12500000.0},
        MAK_Fall{"-1.200", ',', Negativ}, MAK_Fall{"1,200", '.', 1200.0}, MAK_Fall{"1,200.5", '.', 1200.5},
        MAK_Fall{"1,200", ',', 1.2}, MAK_Fall{"0.5", ',', Zum_Komma}, MAK_Fall{"0.125", ',', Zum_Komma},
        MAK_Fall{"1.20", ',', Zum_Komma}, MAK_Fall{"1.2345", ',', Zum_Komma}, MAK_Fall{"1234.567", ',', Zum_Komma},
        MAK_Fall{"01.200", ',', Zum_Komma}, MAK_Fall{"0.200", ',', Zum_Komma}, MAK_Fall{"1.200.5", ',', Zum_Komma},
        MAK_Fall{"1,200.000,5", ',', Zum_Komma}, MAK_Fall{".5", ',', Zum_Komma}, MAK_Fall{"1.2e3", ',', Zum_Komma},
        MAK_Fall{"0,5", '.', Zum_Punkt}, MAK_Fall{"12,5", '.', Zum_Punkt}, MAK_Fall{"1,2,3", '.', Zum_Punkt},
        // Units: mg/m³ is what the method counts in.
        MAK_Fall{"12,5 mg/m³", ',', 12.5}, MAK_Fall{"12,5mg/m3", ',', 12.5}, MAK_Fall{"1.200 MG / M3", ',', 1200.0},
        MAK_Fall{"20 ppm", ',', In_ppm}, MAK_Fall{"20ppm", '.', In_ppm}, MAK_Fall{"5 ml/m³", ',', In_ppm},
        MAK_Fall{"5 mL/m3", ',', In_ppm}, MAK_Fall{"<0,1", ',', Grenze}, MAK_Fall{"> 5", ',', Grenze},
        MAK_Fall{"≤ 2", ',', Grenze}, MAK_Fall{"5 kg", ',', Keine_Zahl}, MAK_Fall{"etwa 5", ',', Keine_Zahl},
        MAK_Fall{"1,2,3", ',', Keine_Zahl}, MAK_Fall{"e5", ',', Keine_Zahl}, MAK_Fall{"1e", ',', Keine_Zahl},
        MAK_Fall{"mg/m³", ',', Keine_Zahl}));

TEST(MAK, MeldungNenntWegImFenster)
{
    const Dezimalregel regel{',', "Dezimaltrennzeichen: Punkt", "Dezimaltrennzeichen: Komma"};
    EXPECT_EQ(MAK_Lesen("0.5", regel).Meldung(),
              "MAK-Wert '0.5' passt nicht zum Dezimalkomma des Verzeichnisses (mit Dezimalpunkt: "
              "Dezimaltrennzeichen: Punkt)");
}

struct Klassenfall {
    const char* text;
    Erwartet erwartet; // the class as a number
};

void PrintTo(const Klassenfall& fall, std::ostream* os)
{
    *os << "'" << fall.text << "'";
}

void Pruefen(Versuch<int> (*lesen)(std::string_view), const Klassenfall& fall)
{
    const Versuch<int> gelesen = lesen(fall.text);
    if (const double* zahl = std::get_if<double>(&fall.erwartet)) {
        ASSERT_TRUE(gelesen) << gelesen.Meldung();
        EXPECT_EQ(*gelesen, static_cast<int>(*zahl));
    } else {
        ASSERT_FALSE(gelesen);
        EXPECT_NE(gelesen.Meldung().find(std::get<const char*>(fall.erwartet)), std::string::npos) << gelesen.Meldung();
    }
}

constexpr const char* Kategorie = "ist eine Kategorie, die alte und neue deutsche Listen verschieden meinen";

class EU : public testing::TestWithParam<Klassenfall> {};
TEST_P(EU, Lesen)
{
    Pruefen(&EU_Lesen, GetParam());
}
INSTANTIATE_TEST_SUITE_P(
    Faelle, EU,
    testing::Values(Klassenfall{"", 0.0}, Klassenfall{"0", 0.0}, Klassenfall{" 3 ", 3.0}, Klassenfall{"1", 1.0},
                    Klassenfall{"2", 2.0}, Klassenfall{"-", 0.0},
                    // CLP categories, one to one
                    Klassenfall{"Carc. 1A", 1.0}, Klassenfall{"1A", 1.0}, Klassenfall{"k1a", 1.0},
                    Klassenfall{"Carc. 1B", 2.0}, Klassenfall{"carc1b", 2.0}, Klassenfall{"1b", 2.0},
                    Klassenfall{"K 1B", 2.0}, Klassenfall{"Carc. 2", 3.0}, Klassenfall{"CARC 2", 3.0},
                    Klassenfall{"carc.2", 3.0},
                    // German lists: K1 and K3 alike in old and new ones,
                    // K2 not, and other categories not guessed at
                    Klassenfall{"K1", 1.0}, Klassenfall{"k 3", 3.0},
                    Klassenfall{"K2", "ist mehrdeutig: K2 war in den alten deutschen Listen EU-Klasse 2"},
                    Klassenfall{"Kat. 3", Kategorie}, Klassenfall{"k.A.", 0.0}, Klassenfall{"—", 0.0},
                    Klassenfall{"Carc. Cat. 2", Kategorie}, Klassenfall{"Carc. 3", Kategorie},
                    Klassenfall{"4", "EU-Klasse ist nicht 0, 1, 2 oder 3: '4'"},
                    Klassenfall{"ja", "EU-Klasse ist nicht 0, 1, 2 oder 3: 'ja'"}));

class WGK : public testing::TestWithParam<Klassenfall> {};
TEST_P(WGK, Lesen)
{
    Pruefen(&WGK_Lesen, GetParam());
}
INSTANTIATE_TEST_SUITE_P(Faelle, WGK,
                         testing::Values(Klassenfall{"", 0.0}, Klassenfall{"2", 2.0}, Klassenfall{"WGK 2", 2.0},
                                         Klassenfall{"wgk3", 3.0}, Klassenfall{" WGK  1 ", 1.0},
                                         Klassenfall{"nwg", 0.0}, Klassenfall{"NWG", 0.0},
                                         Klassenfall{"awg", "'awg' (allgemein wassergefährdend) hat keine Klasse"},
                                         Klassenfall{"WGK 4", "WGK ist nicht 0, 1, 2 oder 3: 'WGK 4'"},
                                         Klassenfall{"stark", "WGK ist nicht 0, 1, 2 oder 3: 'stark'"}));

struct Listenfall {
    const char* text;
    std::vector<int> liste; // catalogue indices read before any message
    const char* meldung;    // empty where the whole field is read
};

void PrintTo(const Listenfall& fall, std::ostream* os)
{
    *os << "'" << fall.text << "'";
}

// Catalogue indices used below.
constexpr int R1 = 1, R10 = 10, R11 = 11, R23 = 28, R36 = 49, R36_38 = 52, R38 = 55, R51_53 = 105, R66 = 121, R67 = 122,
              R48_20 = 87;

class R_Saetze : public testing::TestWithParam<Listenfall> {};
TEST_P(R_Saetze, Lesen)
{
    const Listenfall& fall = GetParam();
    std::vector<int> liste = {R67}; // emptied first
    const Versuch<void> gelesen = R_Saetze_Lesen(fall.text, liste);
    EXPECT_EQ(static_cast<bool>(gelesen), std::string(fall.meldung).empty());
    EXPECT_EQ(liste, fall.liste);
    EXPECT_EQ(gelesen.Meldung(), fall.meldung);
}
INSTANTIATE_TEST_SUITE_P(
    Faelle, R_Saetze,
    testing::Values(Listenfall{"", {}, ""}, Listenfall{"-", {}, ""}, Listenfall{"R11, R36/38", {R11, R36_38}, ""},
                    Listenfall{"R11 R36/38", {R11, R36_38}, ""}, Listenfall{"R11+R36/38;R1", {R11, R36_38, R1}, ""},
                    Listenfall{"R 11-36/38", {R11, R36_38}, ""}, Listenfall{"11-36-66-67", {R11, R36, R66, R67}, ""},
                    Listenfall{"R11 - 36 / 38, R23", {R11, R36_38, R23}, ""},
                    Listenfall{"R23-R51/53", {R23, R51_53}, ""}, Listenfall{"r 10 r 1", {R10, R1}, ""},
                    Listenfall{"R48/20", {R48_20}, ""}, Listenfall{"38", {R38}, ""},
                    Listenfall{"R11-13-36", {R11, R36}, "Unbekannter R-Satz: 'R13'"},
                    Listenfall{"R11, r 11", {R11}, "R-Satz doppelt: 'r11'"},
                    Listenfall{"11-36-11", {R11, R36}, "R-Satz doppelt: 'R11'"},
                    Listenfall{"R11--36", {R11}, "Unbekannter R-Satz: 'R11--36'"},
                    Listenfall{"S2-R11", {}, "Unbekannter R-Satz: 'S2-R11'"},
                    Listenfall{"R36/38/40", {}, "Unbekannter R-Satz: 'R36/38/40'"},
                    Listenfall{"H225", {}, "Unbekannter R-Satz: 'H225'"}));

TEST(EU, CLP_Kategorie)
{
    EXPECT_EQ(CLP_Kategorie(" carc1b "), "Carc. 1B");
    EXPECT_EQ(CLP_Kategorie("K1A"), "Carc. 1A");
    EXPECT_EQ(CLP_Kategorie("Carc. 2"), "Carc. 2");
    EXPECT_EQ(CLP_Kategorie("2"), std::nullopt);
    EXPECT_EQ(CLP_Kategorie("K2"), std::nullopt);
}

TEST(R_Satz_Suchen, Codes)
{
    const std::pair<const char*, int> faelle[] = {{"R10", 10},    {"r10", 10}, {"R 10", 10},   {"R10 ", 10},
                                                  {"R1", 1},      {"R 1", 1},  {"r36/38", 52}, {"R39/26/27/28", 66},
                                                  {"R68/22", 130}};
    for (const auto& [code, index] : faelle)
        EXPECT_EQ(R_Satz_Suchen(code), index) << code;
    for (const char* unbekannt : {"R13", "R47", "R", "", "10", "R36/37/38/39", "R1O", "R10R10R10R10R10R10R10R10R10"})
        EXPECT_EQ(R_Satz_Suchen(unbekannt), std::nullopt) << unbekannt;
}

// Type-ahead in the selection dialog: the first entry in catalogue order
// whose code begins with what was typed.
TEST(R_Satz_Mit_Anfang, Codes)
{
    const std::pair<const char*, int> faelle[] = {{"r1", 1},         {"R 1", 1},           {"r10", 10}, {"R14/", 14},
                                                  {"r48/2", R48_20}, {"R48 / 20", R48_20}, {"R6", 6},   {"R60", 115},
                                                  {"", 1},           {"R13", 0},           {"X", 0},    {"R36/38/", 0}};
    for (const auto& [anfang, index] : faelle)
        EXPECT_EQ(R_Satz_Mit_Anfang(anfang), index) << anfang;
}

// A message quotes what it found, a long field only as its beginning.
TEST(Meldungen, LangeFelderGekuerzt)
{
    std::vector<int> liste;
    const std::string lang = "R" + std::string(100000, '9');
    const Versuch<void> gelesen = R_Saetze_Lesen(lang, liste);
    ASSERT_FALSE(gelesen);
    EXPECT_LT(gelesen.Meldung().size(), 300U);
    EXPECT_EQ(gelesen.Meldung().substr(gelesen.Meldung().size() - 4), "…'");
    EXPECT_EQ(Zitiert(std::string(199, 'a') + "äb").substr(200), "…'"); // not inside the ä
}

// Control characters in a quoted field are shown as C writes them: a NUL
// would end the message where it goes out as a C string, a line break split
// it. A tab stays.
TEST(Meldungen, SteuerzeichenSichtbar)
{
    const std::pair<std::string, std::string> faelle[] = {{std::string("A\0B", 3), "'A\\0B'"},
                                                          {"x\x01y\x1F", "'x\\x01y\\x1f'"},
                                                          {"zwei\r\nZeilen", "'zwei\\r\\nZeilen'"},
                                                          {"a\tb", "'a\tb'"},
                                                          {"Äther", "'Äther'"}};
    for (const auto& [text, zitat] : faelle)
        EXPECT_EQ(Zitiert(text), zitat) << zitat;
}

TEST(Kodierung, Utf8UndWindows1252)
{
    EXPECT_TRUE(Ist_Utf8("R-Sätze"));
    EXPECT_TRUE(Ist_Utf8("lange reine ASCII-Zeile ohne Umlaute, acht Bytes auf einmal"));
    EXPECT_FALSE(Ist_Utf8("lange reine ASCII-Zeile mit einem R-S\xE4tze am Ende"));
    EXPECT_FALSE(Ist_Utf8("\xC3"));         // cut off
    EXPECT_FALSE(Ist_Utf8("\xC0\xAF"));     // overlong
    EXPECT_FALSE(Ist_Utf8("\xED\xA0\x80")); // surrogate
    EXPECT_EQ(Als_Utf8("R-S\xE4tze \x80"), "R-Sätze €");
    EXPECT_EQ(Als_Utf8("Stra\xDF"
                       "e"),
              "Straße");
    EXPECT_EQ(Schluessel("  R-SÄTZE\t"), "r-sätze");
    EXPECT_EQ(Schluessel("MAK [mg/m³]"), "mak[mg/m³]");
    EXPECT_EQ(Schluessel("EU\xC2\xA0Klasse"), "euklasse");
    EXPECT_EQ(Zweifach_Kodiert("R-SÃ¤tze"), "R-Sätze");
    EXPECT_EQ(Zweifach_Kodiert("GrÃ¶ÃŸe â€“ 5 â‚¬"), "Größe – 5 €");
    EXPECT_EQ(Zweifach_Kodiert("R-Sätze"), std::nullopt); // ä alone is no UTF-8
    EXPECT_EQ(Zweifach_Kodiert("MAK"), std::nullopt);
}

} // namespace
