// Where a register is cut: cut short at any byte, or cut into parts that
// begin anywhere and are read side by side, read as a stream longer than
// the bytes read ahead of it, it rates as one pass reads it.

#include "tests/dateien/Verarbeitungsprobe.h"

#include <gtest/gtest.h>

#include <algorithm>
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

// A register longer than the bytes a stream is read ahead by, whose records
// across them and after them are longer than a section, CRLF and quoted
// fields over lines among them: its convention is told by the records
// within them (a decimal comma), though those after them would outvote
// them, and its rows are what the same register read twice gives with a
// comma. Where the stream fails far behind those bytes, what was read
// before is written as it is there, and then the failure is told.
TEST(Verarbeitung, LaengerAlsDieVorschau)
{
    std::string text = Kopf + "\n";
    const std::string name(100, 'n');
    long zeile = 1;
    const auto zeilen_bis = [&](std::size_t bis, const char* mak) {
        while (text.size() < bis) {
            ++zeile;
            text += name + std::to_string(zeile) + ";" + (zeile % 1000 == 0 ? mak : std::to_string(zeile % 7)) +
                    ";0;1;R11\r\n";
        }
    };
    const auto langer_satz = [&] {
        zeile += 2;
        text += "\"" + std::string(150000, 'a') + "\r\n" + std::string(150000, 'b') + "\";1;0;1;\"R11,\nR23\"\n";
    };
    zeilen_bis(Vorschaugroesse / 2, "1,5");
    langer_satz();
    zeilen_bis(Vorschaugroesse - 100000, "1,5");
    langer_satz();
    ASSERT_GT(text.size(), Vorschaugroesse);
    zeilen_bis(Vorschaugroesse + (std::size_t{4} << 20), "0.5");
    langer_satz();
    zeilen_bis(text.size() + (std::size_t{1} << 20), "0.5");

    Leseauftrag auftrag = Auftrag(';', ',', std::uint64_t{64} << 10);
    const Lauf zweimal = Zweimal(text, auftrag);
    ASSERT_EQ(zweimal.ausgang, 1);
    auftrag.gewaehlte_konvention.reset();
    Ausgabe ausgabe;
    Speicherquelle ganz(text);
    const Lesebefund befund = Strom_Verarbeiten(ganz, auftrag, ausgabe.Senke());
    EXPECT_EQ(befund.konvention.grund, Dezimalentscheidung::Grund::Verzeichnis);
    EXPECT_EQ(befund.konvention.beleg, "1,5");
    EXPECT_EQ(befund.konvention.zeile, 1000);
    const Lauf strom = ausgabe.Ende(befund);
    EXPECT_TRUE(strom.aus == zweimal.aus)
        << "output differs; sizes " << strom.aus.size() << " and " << zweimal.aus.size();
    EXPECT_EQ(strom.meldungen, zweimal.meldungen);
    EXPECT_EQ(strom.ausgang, 1);

    const std::size_t fehler_ab = Vorschaugroesse + (std::size_t{2} << 20);
    Scheiternd scheiternd(std::string_view(text).substr(0, fehler_ab));
    const Lauf gescheitert = Im_Strom(scheiternd, auftrag);
    EXPECT_EQ(gescheitert.ausgang, 2);
    // Every record but those of the last few sections read is written.
    const std::string_view bis_dahin = std::string_view(text).substr(0, fehler_ab - 4 * auftrag.plan.groesse);
    EXPECT_GE(std::count(gescheitert.aus.begin(), gescheitert.aus.end(), '\n'),
              std::count(bis_dahin.begin(), bis_dahin.end(), '\n'));
    EXPECT_TRUE(zweimal.aus.starts_with(gescheitert.aus));
    ASSERT_TRUE(gescheitert.meldungen.ends_with("\nqbw: Lesefehler\n"));
    EXPECT_TRUE(zweimal.meldungen.starts_with(
        std::string_view(gescheitert.meldungen).substr(0, gescheitert.meldungen.size() - 16)));
}

} // namespace
