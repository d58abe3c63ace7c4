// Fields a spreadsheet would take for formulas: written with an apostrophe
// in front, read back without it, numbers and dashes as they are; through
// the CSV writer and through a whole register rated, and rated again.

#include "register/Register.h"
#include "tests/dateien/Registerdatei.h"

#include <gtest/gtest.h>

#include <ostream>
#include <string>

namespace {

struct Fall {
    const char* name;
    std::string feld;        // as the register holds it
    std::string geschrieben; // as the writer writes it, separated by ';'
};

void PrintTo(const Fall& fall, std::ostream* os)
{
    *os << fall.name;
}

class Formelschutz : public testing::TestWithParam<Fall> {};

// The field as the writer writes it; `roh`, quoted where needed but as it
// is, as another program writes it.
std::string Geschrieben(std::string_view feld, bool roh = false)
{
    Speichersenke aus;
    Csv_Schreiber csv(aus, ';');
    if (roh)
        csv.Wertfeld(feld);
    else
        csv.Feld(feld);
    EXPECT_TRUE(csv.Beenden());
    return aus.text;
}

std::string Bewertet(const std::string& ein)
{
    const std::string aus = Wie_Qbw(ein);
    EXPECT_FALSE(aus.empty());
    return aus;
}

TEST_P(Formelschutz, GeschriebenUndZurueckGelesen)
{
    const Fall& fall = GetParam();
    EXPECT_EQ(Geschrieben(fall.feld), fall.geschrieben);

    const std::string gelesen = fall.geschrieben + ";Ende\n";
    Speicherquelle quelle(gelesen);
    Csv_Zeilenquelle zeilen(quelle, ';');
    Rohzeile zeile;
    ASSERT_TRUE(*zeilen.Naechste(zeile));
    ASSERT_EQ(zeile.felder.size(), 2U);
    EXPECT_EQ(zeile.felder[0], fall.feld);
}

// The field, as another program writes it and as this writer does, stands
// in a plain line, which goes out as it stands, and in a line with quotes,
// whose fields are written one by one; in the name column and in the
// header. The output rated again is the same file. A field that begins
// with an apostrophe, from another program, is read as this writer would
// have written it, and goes out as it came.
TEST_P(Formelschutz, ImVerzeichnis)
{
    const Fall& fall = GetParam();
    for (const bool roh : {true, false}) {
        const std::string feld = Geschrieben(fall.feld, roh);
        const std::string erwartet = roh && fall.feld.starts_with('\'') ? feld : fall.geschrieben;
        for (const std::string zeile : {";1;0;0;R11;", ";\"1\";0;0;R11;"}) {
            const std::string aus = Bewertet("Stoff;MAK;EU;WGK;R-Sätze;" + feld + "\n" + feld + zeile + feld + "\n");
            EXPECT_TRUE(aus.starts_with("Stoff;MAK;EU;WGK;R-Sätze;" + erwartet + ";MAK-Text;")) << aus;
            const std::string zeile_aus = aus.substr(aus.find('\n') + 1);
            EXPECT_TRUE(zeile_aus.starts_with(erwartet + ";1;0;0;R11;" + erwartet + ";1,00;0;R11;")) << zeile_aus;
            EXPECT_EQ(Bewertet(aus), aus);
        }
    }
}

INSTANTIATE_TEST_SUITE_P(
    Felder, Formelschutz,
    testing::Values(
        Fall{"Gleich", "=1+1", "'=1+1"},
        Fall{"Hyperlink", "=HYPERLINK(\"http://x\";\"klick\")", "\"'=HYPERLINK(\"\"http://x\"\";\"\"klick\"\")\""},
        Fall{"Plus_Befehl", "+cmd|' /C calc'!A0", "'+cmd|' /C calc'!A0"}, Fall{"At", "@SUM(1)", "'@SUM(1)"},
        Fall{"Minus_Rechnung", "-2+3", "'-2+3"}, Fall{"Minus_Text", "-x", "'-x"}, Fall{"Plus_allein", "+", "'+"},
        Fall{"Tab", "\t=1", "'\t=1"}, Fall{"Wagenruecklauf", "\r=1", "\"'\r=1\""}, Fall{"Zahl_Komma", "-12,5", "-12,5"},
        Fall{"Zahl_Punkt", "-0.5", "-0.5"}, Fall{"Zahl_Plus", "+3", "+3"}, Fall{"Zahl_Exponent", "-1e-4", "-1e-4"},
        Fall{"Zahl_Tausender", "-1.200,5", "-1.200,5"}, Fall{"Strich", "-", "-"}, Fall{"Zwei_Striche", "--", "--"},
        Fall{"Code", "50-00-0", "50-00-0"}, Fall{"Apostroph_Text", "'s-Hertogenbosch", "'s-Hertogenbosch"},
        Fall{"Apostroph_Zahl", "'-5", "'-5"}, Fall{"Apostroph_allein", "'", "'"},
        Fall{"Apostroph_Formel", "'=1+1", "''=1+1"}, Fall{"Zwei_Apostrophe", "''@x", "'''@x"},
        Fall{"Text", "Aceton", "Aceton"}, Fall{"Leer", "", ""}),
    [](const testing::TestParamInfo<Fall>& info) { return std::string(info.param.name); });

// Results made of values begin with a dash where a value is missing ("-
// /EU= 2"): no spreadsheet evaluates them, and they stay as they are, as do
// messages that quote a formula.
TEST(Formelschutz, Ergebnisse)
{
    const std::string aus = Bewertet("Stoff;MAK;EU;WGK;R-Sätze\nX;;2;;\n=A1;=1;0;0;R11\n");
    EXPECT_NE(aus.find("\nX;;2;;;- /EU= 2;0;-;"), std::string::npos) << aus;
    EXPECT_NE(aus.find("\n'=A1;'=1;0;0;R11;;;;;;;;MAK-Wert ist keine Zahl: '=1'\n"), std::string::npos) << aus;
}

} // namespace
