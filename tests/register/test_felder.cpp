// The rated fields as registers write them: each accepted form gives its
// value, each refused one a message that says why.

#include "register/Felder.h"
#include "register/KMR_Einstufung.h"
#include "register/Kodierung.h"
#include "register/Meldungen.h"
#include "register/R_Satzliste.h"
#include "register/Spalten.h"
#include "register/Zeilenbewertung.h"

#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <variant>
#include <vector>

namespace {

// A number, or a piece of the message that must come instead.
using Erwartet = std::variant<double, const char*>;

// `konvention` is the separator the register is taken to use; the same text can stand in the table
// under both, since "1,200" is 1.2 with a comma and 1200 with a point.
struct MAK_Fall {
    const char* text;
    char konvention;
    Erwartet erwartet;
};

// gtest finds this by argument-dependent lookup, so it has to stay in the namespace of `MAK_Fall`;
// without it a failing case would be printed as raw bytes.
void PrintTo(const MAK_Fall& fall, std::ostream* os)
{
    *os << "'" << fall.text << "' mit " << fall.konvention;
}

class MAK : public testing::TestWithParam<MAK_Fall> {};

// Runs once for each row of the table. Only `zeichen` is set in the rule, so a refused separator
// is reported in the default wording of `Zum_Komma` and `Zum_Punkt`, without a program's own hint.
TEST_P(MAK, Lesen)
{
    const MAK_Fall& fall = GetParam();
    Dezimalregel regel;
    regel.zeichen = fall.konvention;
    const Versuch<MAK_Angabe> gelesen = MAK_Lesen(fall.text, regel);
    // The yes-or-no check and the full reader have to agree on every row, refused ones included; a
    // form accepted by only one of them fails here even if its value or message is right.
    EXPECT_EQ(MAK_Lesbar(fall.text, fall.konvention), static_cast<bool>(gelesen));
    // `get_if` gives a null pointer when the row holds a message, so the `std::get` in the other
    // branch cannot throw.
    if (const double* zahl = std::get_if<double>(&fall.erwartet)) {
        ASSERT_TRUE(gelesen) << gelesen.Meldung();
        // Compared without tolerance: "1.200,5" has to give the very double that the literal
        // 1200.5 gives.
        EXPECT_EQ(gelesen->wert, *zahl);
    } else {
        // The streamed part is evaluated only when the assertion fails, which is when a value
        // exists to be shown.
        ASSERT_FALSE(gelesen) << gelesen->wert;
        // Only a piece is looked for, because the full message also quotes the field, which
        // differs from row to row.
        EXPECT_NE(gelesen.Meldung().find(std::get<const char*>(fall.erwartet)), std::string::npos) << gelesen.Meldung();
    }
}

constexpr const char* Zum_Komma = "passt nicht zum Dezimalkomma des Verzeichnisses (mit Dezimalpunkt lesbar)";
constexpr const char* Zum_Punkt = "passt nicht zum Dezimalpunkt des Verzeichnisses (mit Dezimalkomma lesbar)";
constexpr const char* Keine_Zahl = "MAK-Wert ist keine Zahl";
// The reader gets the text and the decimal rule but no molar mass, so it refuses and hands the
// user the formula instead. For 20 ppm of a substance with 58 g/mol that is 20 · 58 / 24,1, about
// 48 mg/m³.
constexpr const char* In_ppm =
    "ist nicht in mg/m³; umgerechnet wird mit der molaren Masse des Stoffs: mg/m³ = ppm · molare Masse (g/mol) / 24,1 "
    "(bei 20 °C)";
constexpr const char* Grenze = "ist eine Grenze, kein Wert";
// "-0" is not refused with this: its row expects 0.0, and since -0.0 equals 0.0 the comparison
// would accept either sign.
constexpr const char* Negativ = "ist negativ; ein MAK-Wert ist größer als 0";

// Grouping holds only for a first group of one to three digits without a leading zero, followed by
// groups of exactly three. With a decimal comma "1.200" is therefore 1200, while "1.20" (two
// digits), "1.2345" (four), "1234.567" (four in front) and "0.200" (leading zero) are refused
// instead of being read as something a thousand times off. Where a field holds two values, both
// must be readable: "10 E / 50 ppm" fails although its first half is fine, and so does "10 / "
// with nothing after the slash.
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
        MAK_Fall{"mg/m³", ',', Keine_Zahl},
        // A note in brackets, and two values: the lower, the stricter limit.
        MAK_Fall{"0,035 (HDI)", ',', 0.035}, MAK_Fall{"300 (Butylacetat)", ',', 300.0},
        MAK_Fall{"5 (Ölnebel)", '.', 5.0}, MAK_Fall{"10 E / 1,25 A", ',', 1.25}, MAK_Fall{"20 E; 5 A", ',', 5.0},
        MAK_Fall{"0.5 mg/m3 A / 2 mg/m3 E", '.', 0.5}, MAK_Fall{"10 / ", ',', Keine_Zahl},
        MAK_Fall{"10 E / 50 ppm", ',', In_ppm}, MAK_Fall{"(HDI)", ',', Keine_Zahl},
        MAK_Fall{"<0,1 (Nachweisgrenze)", ',', Grenze}, MAK_Fall{"0.5 / 1,2", ',', Zum_Komma}));

// The message names the register's convention and the other one; how the
// user switches, each program says in its words.
TEST(MAK, MeldungMitDenWortenDesProgramms)
{
    // The hint is asked about the other separator, the one the field would fit, not the register's
    // own. It returns a view, which stays valid here because string literals live as long as the
    // program.
    const Umschalthinweis hinweis = [](Dezimalzeichen andere) -> std::string_view {
        return andere.Ist('.') ? "„Punkt“ wählen" : "„Komma“ wählen";
    };
    // Here the whole message is compared: the hint's words take the place of "lesbar" inside the
    // brackets, after a colon.
    EXPECT_EQ(MAK_Lesen("0.5", Dezimalregel{',', hinweis}).Meldung(),
              "MAK-Wert '0.5' passt nicht zum Dezimalkomma des Verzeichnisses (mit Dezimalpunkt: „Punkt“ wählen)");
    EXPECT_EQ(MAK_Lesen("12,5", Dezimalregel{'.', hinweis}).Meldung(),
              "MAK-Wert '12,5' passt nicht zum Dezimalpunkt des Verzeichnisses (mit Dezimalkomma: „Komma“ wählen)");
}

// What a MAK field says beside its number, for the reasons.
struct MAK_Angabefall {
    const char* name;
    const char* text;
    // With two values this is the lower one, whichever stands first.
    double wert;
    // 0 where the field names no fraction. A bracket that holds only the letter counts as the
    // fraction and not as a note: "0,1 (E)" gives 'E' and an empty `anmerkung`.
    char fraktion;
    const char* anmerkung;
    // The chosen value as the field writes it, "1,25 A" out of "10 E / 1,25 A"; empty when there
    // was only one value and so no choice.
    const char* genommen;
};

void PrintTo(const MAK_Angabefall& fall, std::ostream* os)
{
    *os << fall.name;
}

class MAK_Angaben : public testing::TestWithParam<MAK_Angabefall> {};
TEST_P(MAK_Angaben, Lesen)
{
    const MAK_Angabefall& fall = GetParam();
    const Versuch<MAK_Angabe> gelesen = MAK_Lesen(fall.text, Dezimalregel{','});
    ASSERT_TRUE(gelesen) << gelesen.Meldung();
    EXPECT_EQ(gelesen->wert, fall.wert);
    EXPECT_EQ(gelesen->fraktion, fall.fraktion);
    EXPECT_EQ(gelesen->anmerkung, fall.anmerkung);
    EXPECT_EQ(gelesen->genommen, fall.genommen);
}
// The two rows with two values put the lower one last and first, so taking a fixed position would
// fail one of them. In "5 mg / m3 E" the slash belongs to the unit and must not split the field:
// `genommen` stays empty and the E after the unit is still found.
INSTANTIATE_TEST_SUITE_P(
    Faelle, MAK_Angaben,
    testing::Values(MAK_Angabefall{"Zahl", "12,5", 12.5, 0, "", ""},
                    MAK_Angabefall{"Fraktion", "0,1 (E)", 0.1, 'E', "", ""},
                    MAK_Angabefall{"Anmerkung", "0,035 (HDI)", 0.035, 0, "HDI", ""},
                    MAK_Angabefall{"Fraktion_und_Anmerkung", "10 E (Ölnebel)", 10.0, 'E', "Ölnebel", ""},
                    MAK_Angabefall{"Zwei_Werte", "10 E / 1,25 A", 1.25, 'A', "", "1,25 A"},
                    MAK_Angabefall{"Zwei_Werte_der_erste_kleiner", "2 A; 10 E", 2.0, 'A', "", "2 A"},
                    MAK_Angabefall{"Einheit_mit_Schraegstrich", "5 mg / m3 E", 5.0, 'E', "", ""}));

// Used for both the EU and the WGK column, whose readers have the same signature.
struct Klassenfall {
    const char* text;
    Erwartet erwartet; // the class as a number
};

void PrintTo(const Klassenfall& fall, std::ostream* os)
{
    *os << "'" << fall.text << "'";
}

// Takes the reader as a function pointer so that both columns share one check. A failing ASSERT
// leaves only this helper, not the calling test, so anything a test did after the call would still
// run.
void Pruefen(Versuch<int> (*lesen)(std::string_view), const Klassenfall& fall)
{
    const Versuch<int> gelesen = lesen(fall.text);
    if (const double* zahl = std::get_if<double>(&fall.erwartet)) {
        ASSERT_TRUE(gelesen) << gelesen.Meldung();
        // The expected class is a double only because `Erwartet` is shared with the MAK cases; the
        // whole numbers 0 to 3 convert exactly.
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
// A bare digit is the EU class itself, while a digit after "Carc." is a CLP category, and the two
// scales are shifted: "2" gives 2, but "Carc. 2" gives 3 and "Carc. 1B" gives 2. Case, blanks and
// the dot make no difference, as "carc1b" and "K 1B" show. A form that could mean either scale is
// refused with a message, because a guess would silently rate the substance one class off.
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
// The prefix "WGK" is optional, in either case and with any blanks around the digit. It does not
// widen the range: "WGK 4" is refused, and the message quotes the field with its prefix.
INSTANTIATE_TEST_SUITE_P(Faelle, WGK,
                         testing::Values(Klassenfall{"", 0.0}, Klassenfall{"2", 2.0}, Klassenfall{"WGK 2", 2.0},
                                         Klassenfall{"wgk3", 3.0}, Klassenfall{" WGK  1 ", 1.0},
                                         Klassenfall{"nwg", 0.0}, Klassenfall{"NWG", 0.0},
                                         // The AwSV's status without a class: the gravest.
                                         Klassenfall{"awg", 3.0}, Klassenfall{" AWG ", 3.0},
                                         Klassenfall{"allgemein wassergefährdend", 3.0},
                                         Klassenfall{"WGK 4", "WGK ist nicht 0, 1, 2 oder 3: 'WGK 4'"},
                                         Klassenfall{"stark", "WGK ist nicht 0, 1, 2 oder 3: 'stark'"}));

// A register's column of carcinogenic, mutagenic and reprotoxic
// categories: the EU class its carcinogenic part stands for, and the parts
// as the reasons name them.
struct KMR_Fall {
    const char* text;
    // 0 where no carcinogenic category is named, even if others are: "Muta. 2" gives 0.
    int eu_klasse;
    // The spelling the reader settles on, not the one in the field: "Carc. 1B", "C1B" and "k 1b"
    // all become "K1B".
    const char* krebs;
    const char* mutagen;
    const char* reprotoxisch;
    const char* fehler; // where the field is refused
};

void PrintTo(const KMR_Fall& fall, std::ostream* os)
{
    *os << "'" << fall.text << "'";
}

class KMR_Spalte : public testing::TestWithParam<KMR_Fall> {};
TEST_P(KMR_Spalte, Lesen)
{
    const KMR_Fall& fall = GetParam();
    const Versuch<KMR_Einstufung> gelesen = KMR_Lesen(fall.text);
    // An empty `fehler` marks a row that must be accepted, so its first character is tested; the
    // pointer itself is never null in this table.
    if (*fall.fehler) {
        ASSERT_FALSE(gelesen);
        EXPECT_NE(gelesen.Meldung().find(fall.fehler), std::string::npos) << gelesen.Meldung();
        // For a refused field there is no result to look at, so the other columns of such a row
        // are not compared.
        return;
    }
    ASSERT_TRUE(gelesen) << gelesen.Meldung();
    EXPECT_EQ(gelesen->EU_Klasse(), fall.eu_klasse);
    EXPECT_EQ(gelesen->Krebs_Text(), fall.krebs);
    // Compares the characters up to the terminating NUL; comparing the two pointers would test
    // only addresses.
    EXPECT_STREQ(gelesen->mutagen.data(), fall.mutagen);
    EXPECT_STREQ(gelesen->reprotoxisch.data(), fall.reprotoxisch);
}
constexpr const char* Keine_Kategorie = "nennt keine Kategorie, die sich lesen lässt";
// K2 is read as class 3 here, although `EU_Lesen` refuses the same text as ambiguous. Of several
// categories of one kind the gravest is kept: "K2, K1A" gives K1A and class 1, "RF1B, RD2" gives
// R1B. A bracket such as "(TRGS 906)" is passed over and "Lact." is accepted without adding a
// category, but one unreadable part refuses the whole field, as in "M1B, X".
INSTANTIATE_TEST_SUITE_P(
    Faelle, KMR_Spalte,
    testing::Values(KMR_Fall{"", 0, "", "", "", ""}, KMR_Fall{"-", 0, "", "", "", ""},
                    KMR_Fall{"nein", 0, "", "", "", ""}, KMR_Fall{"K1A", 1, "K1A", "", "", ""},
                    KMR_Fall{"K1B, M2", 2, "K1B", "M2", "", ""}, KMR_Fall{"K2", 3, "K2", "", "", ""},
                    KMR_Fall{"Carc. 1B", 2, "K1B", "", "", ""}, KMR_Fall{"C1B M2 R1B", 2, "K1B", "M2", "R1B", ""},
                    KMR_Fall{"K1A (TRGS 906)", 1, "K1A", "", "", ""}, KMR_Fall{"Muta. 2", 0, "", "M2", "", ""},
                    KMR_Fall{"Repr. 1B; Lact.", 0, "", "", "R1B", ""}, KMR_Fall{"RF1B, RD2", 0, "", "", "R1B", ""},
                    KMR_Fall{"K2, K1A", 1, "K1A", "", "", ""}, KMR_Fall{"k 1b", 2, "K1B", "", "", ""},
                    KMR_Fall{"K3", 3, "K3", "", "", ""}, KMR_Fall{"Krebs", 0, "", "", "", Keine_Kategorie},
                    KMR_Fall{"K4", 0, "", "", "", Keine_Kategorie},
                    KMR_Fall{"M1B, X", 0, "", "", "", Keine_Kategorie}));

// A plain yes is accepted and sets `KMR()`, yet it has no class to give. Code that looks only at
// `EU_Klasse()` sees 0 for both "Ja" and "nein"; only `KMR()` tells them apart.
TEST(KMR_Spalte, JaOhneKategorie)
{
    const Versuch<KMR_Einstufung> ja = KMR_Lesen(" Ja ");
    ASSERT_TRUE(ja) << ja.Meldung();
    EXPECT_TRUE(ja->KMR());
    EXPECT_EQ(ja->EU_Klasse(), 0);
    EXPECT_FALSE(KMR_Lesen("nein")->KMR());
}

// Unlike the MAK and class cases, `meldung` is the complete message and is compared as a whole.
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
// The list is compared for refused fields too, because the reader fills the caller's vector even
// when it returns a message. `Meldung()` is also read after success and must then be empty.
TEST_P(R_Saetze, Lesen)
{
    const Listenfall& fall = GetParam();
    std::vector<int> liste = {R67}; // emptied first
    const Versuch<void> gelesen = R_Saetze_Lesen(fall.text, liste);
    EXPECT_EQ(static_cast<bool>(gelesen), std::string(fall.meldung).empty());
    EXPECT_EQ(liste, fall.liste);
    EXPECT_EQ(gelesen.Meldung(), fall.meldung);
}
// A hyphen separates phrases while a slash binds a combined one: "R 11-36/38" is R11 and the
// single entry R36/38, not R36 and R38. Bare numbers count as R phrases, and messages show them
// with the R added. An unknown number does not end the list: "R11-13-36" reports R13 but still
// yields R36. With "R11--36" only R11 is kept and the text is quoted whole, and a duplicate is
// reported without being entered twice.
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

// Gives the normalised CLP spelling, and only for text that is clearly a CLP category. "2" is an
// EU class and "K2" is ambiguous, so both give nothing, although `EU_Lesen` accepts the first.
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
    // The numbers are positions in the catalogue, not phrase numbers: they agree for R1 and R10,
    // but combined entries take positions of their own, so R36/38 is 52.
    const std::pair<const char*, int> faelle[] = {{"R10", 10},    {"r10", 10}, {"R 10", 10},   {"R10 ", 10},
                                                  {"R1", 1},      {"R 1", 1},  {"r36/38", 52}, {"R39/26/27/28", 66},
                                                  {"R68/22", 130}};
    for (const auto& [code, index] : faelle)
        EXPECT_EQ(R_Satz_Suchen(code), index) << code;
    // The R is required here, so "10" is unknown although the list reader accepts bare numbers.
    // "R1O" ends in the letter O, and the last entry is far longer than a real code, to probe the
    // length handling.
    for (const char* unbekannt : {"R13", "R47", "R", "", "10", "R36/37/38/39", "R1O", "R10R10R10R10R10R10R10R10R10"})
        EXPECT_EQ(R_Satz_Suchen(unbekannt), std::nullopt) << unbekannt;
}

// Type-ahead in the selection dialog: the first entry in catalogue order
// whose code begins with what was typed.
TEST(R_Satz_Mit_Anfang, Codes)
{
    // 0 stands for no match, which works because the catalogue positions start at 1; an empty
    // input matches the first entry. "R6" finds R6 itself and not R60, since R6 comes earlier,
    // while "R36/38/" finds nothing because no code continues after that slash.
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
    // Four bytes: the ellipsis takes three in UTF-8 and the closing quote one.
    EXPECT_EQ(gelesen.Meldung().substr(gelesen.Meldung().size() - 4), "…'");
    // The opening quote and 199 letters fill the first 200 bytes of the result. A cut after 200
    // bytes of the field would keep only the first of the two bytes of ä and leave invalid UTF-8,
    // so the whole letter has to go.
    EXPECT_EQ(Zitiert(std::string(199, 'a') + "äb").substr(200), "…'"); // not inside the ä
}

// Control characters in a quoted field are shown as C writes them: a NUL
// would end the message where it goes out as a C string, a line break split
// it. A tab stays.
TEST(Meldungen, SteuerzeichenSichtbar)
{
    // The first text is built with an explicit length, since the constructor from a plain literal
    // would stop at the NUL and leave only "A". Both sides are `std::string`, so the comparison
    // does not end at a NUL either.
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
    // The byte E4 would open a three-byte sequence, but the "t" after it is no continuation byte.
    // It stands well past the first eight bytes, so a check that takes several at once must still
    // look at the rest.
    EXPECT_FALSE(Ist_Utf8("lange reine ASCII-Zeile mit einem R-S\xE4tze am Ende"));
    EXPECT_FALSE(Ist_Utf8("\xC3"));         // cut off
    // Decoded naively these two bytes would give 2F, the slash, which UTF-8 allows only as a
    // single byte.
    EXPECT_FALSE(Ist_Utf8("\xC0\xAF"));     // overlong
    EXPECT_FALSE(Ist_Utf8("\xED\xA0\x80")); // surrogate
    // Text that is not valid UTF-8 is taken as Windows-1252. The byte 80 shows that it is not
    // Latin-1, where it would be a control character and not the euro sign.
    EXPECT_EQ(Als_Utf8("R-S\xE4tze \x80"), "R-Sätze €");
    // The literal is split because a hex escape takes in every hex digit that follows: unsplit,
    // the "e" would become part of it.
    EXPECT_EQ(Als_Utf8("Stra\xDF"
                       "e"),
              "Straße");
    // Lower case has to reach beyond ASCII, Ä to ä, or a heading in capitals would give another
    // key than the same heading in small letters.
    EXPECT_EQ(Schluessel("  R-SÄTZE\t"), "r-sätze");
    EXPECT_EQ(Schluessel("MAK [mg/m³]"), "mak[mg/m³]");
    // C2 A0 is the no-break space in UTF-8; it is dropped like an ordinary blank.
    EXPECT_EQ(Schluessel("EU\xC2\xA0Klasse"), "euklasse");
    // The letter ä is C3 A4 in UTF-8; read as Windows-1252 these bytes show as Ã and ¤. The
    // function turns the characters back into bytes and reads those as UTF-8.
    EXPECT_EQ(Zweifach_Kodiert("R-SÃ¤tze"), "R-Sätze");
    // Covers three-byte characters and bytes from 80 to 9F, which only Windows-1252 shows as
    // printable: ß is C3 9F and appears as Ã and Ÿ.
    EXPECT_EQ(Zweifach_Kodiert("GrÃ¶ÃŸe â€“ 5 â‚¬"), "Größe – 5 €");
    EXPECT_EQ(Zweifach_Kodiert("R-Sätze"), std::nullopt); // ä alone is no UTF-8
    // Pure ASCII would come back unchanged, so there is nothing to undo and no result is given.
    EXPECT_EQ(Zweifach_Kodiert("MAK"), std::nullopt);
}

} // namespace
