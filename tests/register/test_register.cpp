// The register core's rules for whole registers: which columns of a header
// are its own, and the built-in catalogue as CSV.

#include "register/Ergebnisspalten.h"
#include "register/Katalog.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

namespace {

// Which columns of a header are the register's own: the result columns go,
// "KMR" only where it stands right after "QBW", as it is written.
TEST(Register, Eigene_Spalten)
{
    const struct {
        const char* wie;
        std::vector<std::string_view> kopf;
        // The positions that remain, not those that are dropped, in the order of the header.
        std::vector<std::size_t> eigene;
    } faelle[] = {
        {"ungelesen", {"Stoff", "MAK", "KMR", "EU"}, {0, 1, 2, 3}},
        {"bewertet", {"Stoff", "MAK", "QBW", "KMR", "Begründung", "Fehler"}, {0, 1}},
        {"eigene KMR-Spalte", {"KMR", "Stoff", "MAK", "MAK-Norm", "qbw", "kmr"}, {0, 1, 2}},
        {"KMR nicht nach QBW", {"Stoff", "QBW", "Fehler", "KMR"}, {0, 3}},
    };
    for (const auto& fall : faelle)
        EXPECT_EQ(Eigene_Spalten(fall.kopf), fall.eigene) << fall.wie;
}

TEST(Katalog, Csv)
{
    for (char dezimal : {',', '.'}) {
        Speichersenke aus;
        ASSERT_TRUE(Katalog_Schreiben(aus, dezimal));
        const std::string& text = aus.text;
        // Expected texts write "#" for the decimal sign, so one text serves both passes without
        // touching the commas and points in the descriptions.
        const auto zahl = [dezimal](std::string s) {
            std::replace(s.begin(), s.end(), '#', dezimal);
            return s;
        };
        EXPECT_EQ(text.substr(0, text.find('\n')), "Index;Nr;Name;Beschreibung;Bew_R;Bew_MAK;Bew_WGK");
        // The name keeps its padding blank, "R10 ", so readers of the catalogue must not expect
        // trimmed codes.
        EXPECT_NE(text.find("\n10;10;R10 ;Entzündlich;1;0;0\n"), std::string::npos);
        EXPECT_NE(text.find(zahl("\n59;90;R39/23/24/25;Giftig: ernste Gefahr irreversiblen Schadens durch Einatmen, "
                                 "Berührung mit der Haut und durch Verschlucken;6#4;0;0\n")),
                  std::string::npos);
        // 6.4 held in single precision shows these digits when printed to 15 places. Another row
        // has plain 6,4, and the export has to keep the two apart rather than round them to the
        // same text.
        EXPECT_NE(text.find(zahl(";6#40000009536743;0;0\n")), std::string::npos);
        EXPECT_NE(text.find(zahl("\n105;122;R51/53;Giftig für Wasserorganismen, kann in Gewässern längerfristig "
                                 "schädliche Wirkungen haben;0;0;5#31\n")),
                  std::string::npos);
        // One header line and 130 entries, each ended by a line break. A phrase added to the
        // catalogue changes this number.
        EXPECT_EQ(std::count(text.begin(), text.end(), '\n'), 131);
    }
}

} // namespace
