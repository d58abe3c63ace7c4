// Which decimal separator a register writes: what the user chose, the field
// separator, the register's own MAK values, the regional settings, in this
// order.

#include "dateien/Vorlauf.h"
#include "register/Dezimalentscheidung.h"
#include "register/Felder.h"
#include "register/Register.h"
#include "tests/dateien/Registerdatei.h"

#include <gtest/gtest.h>

#include <optional>
#include <ostream>
#include <string>
#include <vector>

namespace {

using Grund = Dezimalentscheidung::Grund;

struct Fall {
    const char* name;
    std::vector<std::string> mak; // the MAK column, one value a row
    std::optional<char> gewaehlt;
    char feldtrenner;
    char regional;
    char zeichen;
    Grund grund;
    std::string beleg; // where the register decided
    long zeile;
};

void PrintTo(const Fall& fall, std::ostream* os)
{
    *os << fall.name;
}

class Dezimal : public testing::TestWithParam<Fall> {};

TEST_P(Dezimal, Entscheiden)
{
    const Fall& fall = GetParam();
    Dezimalbelege belege;
    for (std::size_t i = 0; i < fall.mak.size(); ++i)
        belege.Feld(fall.mak[i], static_cast<long>(i) + 2);
    const Dezimalentscheidung d = Dezimal_Entscheiden(fall.gewaehlt, fall.feldtrenner, &belege, fall.regional);
    EXPECT_EQ(d.zeichen, fall.zeichen);
    EXPECT_EQ(d.grund, fall.grund);
    EXPECT_EQ(d.beleg, fall.beleg);
    EXPECT_EQ(d.zeile, fall.zeile);
}

INSTANTIATE_TEST_SUITE_P(
    Faelle, Dezimal,
    testing::Values(
        // Values that read one way only decide; "1.200" reads both ways.
        Fall{"Komma", {"1.200", "2,5"}, {}, ';', '.', ',', Grund::Verzeichnis, "2,5", 3},
        Fall{"Punkt", {"12", " 0.5 "}, {}, ';', ',', '.', Grund::Verzeichnis, "0.5", 3},
        Fall{"Gruppiert_mit_Dezimalen", {"1.200,5"}, {}, ';', '.', ',', Grund::Verzeichnis, "1.200,5", 2},
        Fall{"Gruppiert_mit_Punkt", {"1,200.5"}, {}, ';', ',', '.', Grund::Verzeichnis, "1,200.5", 2},
        Fall{"Mehrere_Gruppen", {"1.200.000"}, {}, ';', '.', ',', Grund::Verzeichnis, "1.200.000", 2},
        Fall{"Mit_Einheit", {"0,04 mg/m³"}, {}, '\t', '.', ',', Grund::Verzeichnis, "0,04 mg/m³", 2},
        Fall{"Mehrheit", {"0.5", "2,5", "0,04"}, {}, ';', '.', ',', Grund::Verzeichnis, "2,5", 3},
        // Nothing decides: the regional settings.
        Fall{"Gleichstand", {"0.5", "2,5"}, {}, ';', ',', ',', Grund::Regional, "", 0},
        Fall{"Mehrdeutig_oder_keine_Zahl",
             {"1.200", "12", "1e-4", "20 ppm", "<0,1", "", "x,y"},
             {},
             ';',
             '.',
             '.',
             Grund::Regional,
             "",
             0},
        // Before the values: the user's choice, the field separator.
        Fall{"Gewaehlt", {"2,5"}, '.', ';', ',', '.', Grund::Gewaehlt, "", 0},
        Fall{"Feldtrenner_Komma", {"2,5"}, {}, ',', ',', '.', Grund::Feldtrenner, "", 0}));

// Under a point locale a German register is read as German: "1.200" is 1200,
// as "2,5" in the same file shows.
TEST(Dezimal, VerzeichnisEntscheidetVorDerRegion)
{
    const std::string text = "Stoff;MAK;EU;WGK;R-Sätze\nAceton;1.200;0;1;R11\nX;2,5;0;0;\n";
    const std::string aus = Wie_Qbw(text, false, '.');
    EXPECT_NE(aus.find("\nAceton;1.200;0;1;R11;1200,00;"), std::string::npos) << aus;
}

// The column is found by its name wherever it stands, and a register that
// was rated before (its results in front of the MAK column) still gives the
// evidence of its MAK values.
TEST(Dezimal, BelegeAusDerMakSpalte)
{
    Speicherquelle quelle("QBW;Stoff;EU;WGK;R-Sätze;\"MAK [mg/m³]\"\n0,5;\"a;b\";0;0;;0.5\n;\"c\nd\";0;0;;1,200.5\n");
    const Versuch<Registervorlauf> vorlauf = Vorlauf_Lesen(quelle, ';');
    ASSERT_TRUE(vorlauf);
    const auto entscheidung = vorlauf->belege.Entscheidung();
    ASSERT_TRUE(entscheidung);
    EXPECT_EQ(entscheidung->zeichen, '.');
    EXPECT_EQ(entscheidung->beleg, "0.5");
    EXPECT_EQ(entscheidung->zeile, 2);
}

// Every short value, of digits, separators and other characters, is
// evidence exactly where it reads as a number by one separator and not by
// the other.
TEST(Dezimal, BelegWoNurEinTrennzeichenPasst)
{
    const std::string_view zeichen = "0179,. x";
    std::string wert;
    const auto alle = [&](auto&& selbst, std::size_t laenge) -> void {
        if (wert.size() == laenge) {
            const bool komma = MAK_Lesbar(wert, ',');
            const bool punkt = MAK_Lesbar(wert, '.');
            Dezimalbelege belege;
            belege.Feld(wert, 2);
            const auto entscheidung = belege.Entscheidung();
            ASSERT_EQ(entscheidung.has_value(), komma != punkt) << wert;
            if (entscheidung) {
                ASSERT_EQ(entscheidung->zeichen, komma ? ',' : '.') << wert;
            }
            return;
        }
        for (const char c : zeichen) {
            wert.push_back(c);
            selbst(selbst, laenge);
            wert.pop_back();
        }
    };
    for (std::size_t laenge = 1; laenge <= 6; ++laenge)
        alle(alle, laenge);
}

} // namespace
