// Where a register is cut: cut short at any byte, or cut into parts that
// begin anywhere and are read side by side, it rates as one pass reads it.

#include "tests/dateien/Verarbeitungsprobe.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <string_view>

namespace {

// Every prefix of a register is read without crash and gives one output
// record per input record.
TEST(Verarbeitung, AbgeschnitteneDateien)
{
    const std::string ganz = Kopf + "\r\n\"Stoff \"\"A\"\"\";12,5;3;2;\"R23,R51/53\"\r\nB;0,1;0;1;R11\r\n";
    for (std::size_t laenge = 0; laenge <= ganz.size(); ++laenge) {
        Speicherquelle quelle(std::string_view(ganz).substr(0, laenge));
        const Lauf lauf = Im_Strom(quelle, Auftrag(';', ',', 1));
        EXPECT_LE(lauf.ausgang, 2) << laenge;
        EXPECT_EQ(Zweimal(std::string_view(ganz).substr(0, laenge), Auftrag(';', ',', 1)).aus, lauf.aus) << laenge;
        if (lauf.ausgang == 2) {
            EXPECT_TRUE(lauf.aus.empty()) << laenge;
        }
    }
}

// Wherever the parts of a file begin (in a quoted field across lines,
// between CR and LF, in a row of empty lines), read side by side they find
// what one pass finds: the same decision with the same evidence and its
// line, the same records, and sections that rate to the same bytes.
TEST(Verarbeitung, VorlaufInTeilen)
{
    const std::string text =
        "\xEF\xBB\xBFStoff;MAK;EU;WGK;R-Sätze\r\nA;1,5;0;0;R11\r\n\"B\nmit Zeilen\";1.200;0;0;\"R23,\nR11\"\n"
        "\n\nC;2.5;1;1;R45\nD;0,25;0;0;\nE;3.5;0;0;\nF;0.75;0;2;R20\n";
    Leseauftrag auftrag = Auftrag(';', ',', 1);
    auftrag.gewaehlte_konvention.reset();
    Speicherquelle ganz(text);
    const Lauf in_einem = Im_Strom(ganz, auftrag);
    Speicherquelle vorab(text);
    const Versuch<Registervorlauf> in_einem_vorlauf = Vorlauf_Lesen(vorab, ';', 1);
    ASSERT_EQ(in_einem_vorlauf->datensaetze, 6);
    const auto erwartet = in_einem_vorlauf->belege.Entscheidung();
    ASSERT_TRUE(erwartet);
    ASSERT_EQ(erwartet->beleg, "2.5");
    for (const unsigned teile : {2U, 3U}) {
        for (std::uint64_t abstand = 0; abstand <= text.size(); ++abstand) {
            SCOPED_TRACE(std::to_string(teile) + " Teile, je " + std::to_string(abstand));
            Speicherbereiche bereiche(text);
            const Versuch<Registervorlauf> vorlauf = Vorlauf_In_Teilen(bereiche, teile * abstand, ';', teile, 1);
            ASSERT_TRUE(vorlauf);
            const auto entscheidung = vorlauf->belege.Entscheidung();
            ASSERT_TRUE(entscheidung);
            EXPECT_EQ(entscheidung->zeichen, erwartet->zeichen);
            EXPECT_EQ(entscheidung->beleg, erwartet->beleg);
            EXPECT_EQ(entscheidung->zeile, erwartet->zeile);
            EXPECT_EQ(vorlauf->datensaetze, in_einem_vorlauf->datensaetze);
            ASSERT_EQ(vorlauf->abschnitte.size(), in_einem_vorlauf->abschnitte.size());
            for (std::size_t i = 0; i < vorlauf->abschnitte.size(); ++i) {
                EXPECT_EQ(vorlauf->abschnitte[i].anfang, in_einem_vorlauf->abschnitte[i].anfang) << i;
                EXPECT_EQ(vorlauf->abschnitte[i].zeile, in_einem_vorlauf->abschnitte[i].zeile) << i;
                EXPECT_EQ(vorlauf->abschnitte[i].datensaetze_davor, in_einem_vorlauf->abschnitte[i].datensaetze_davor)
                    << i;
            }
        }
    }
    const Lauf zweimal = Zweimal(text, auftrag);
    EXPECT_EQ(zweimal.aus, in_einem.aus);
    EXPECT_EQ(zweimal.meldungen, in_einem.meldungen);
}

} // namespace
