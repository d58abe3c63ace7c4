// Failures on the way through the pipeline: output that cannot be
// written, a stream that fails, a section whose reading fails; what is
// written and told before, and the kind of the failure.

#include "tests/dateien/Verarbeitungsprobe.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <string_view>

namespace {

// Output that cannot be written ends the rating at once, while sections are
// still being rated: the threads stop, nothing more is written or told, and
// the failure is a write's.
TEST(Verarbeitung, Schreibfehler)
{
    class Voll_Ab : public Senke {
    public:
        explicit Voll_Ab(int ab) : ab_(ab) {}
        Versuch<void> Schreiben(std::string_view bytes) override
        {
            if (++versuche >= ab_)
                return Fehlschlag{Fehlerart::Schreiben, "kein Platz mehr auf dem Datenträger"};
            text += bytes;
            return {};
        }
        int versuche = 0;
        std::string text;

    private:
        int ab_;
    };
    std::string gross = Kopf + "\n";
    for (int i = 0; i < 20000; ++i)
        gross += "Stoff;x;0;0;R11\n";
    for (const int ab : {1, 3}) {
        SCOPED_TRACE(ab);
        Voll_Ab voll(ab);
        int zeilenfehler = 0;
        Csv_Ausgabe senke(voll, false, {}, [&](long, std::string_view) { ++zeilenfehler; });
        Speicherquelle quelle(gross);
        const Lesebefund befund = Strom_Verarbeiten(quelle, Auftrag(';', ',', 4096), senke);
        ASSERT_FALSE(befund.gelesen);
        EXPECT_EQ(befund.gelesen.Art(), Fehlerart::Schreiben);
        EXPECT_EQ(befund.gelesen.Meldung(), "kein Platz mehr auf dem Datenträger");
        EXPECT_EQ(voll.versuche, ab);
        // The header, then the sections written and their messages.
        EXPECT_EQ(zeilenfehler, std::max<long>(0, std::count(voll.text.begin(), voll.text.end(), '\n') - 1));
    }
}

// A stream that fails before its convention is told gives nothing but the
// failure, of a read's kind.
TEST(Verarbeitung, Lesefehler)
{
    Scheiternd quelle("Stoff;MAK;EU;WGK;R-Sätze\nA;1;0;0;\nB;2");
    Ausgabe ausgabe;
    const Lesebefund befund = Strom_Verarbeiten(quelle, Auftrag(';', ','), ausgabe.Senke());
    EXPECT_EQ(befund.gelesen.Art(), Fehlerart::Lesen);
    const Lauf lauf = ausgabe.Ende(befund);
    EXPECT_EQ(lauf.ausgang, 2);
    EXPECT_EQ(lauf.meldungen, "qbw: Lesefehler\n");
    EXPECT_EQ(lauf.aus, "");
}

// Read twice and cut into sections, a register whose reading fails in a
// section is written up to the failure, the row messages before it told, as
// the register cut there is, and then it fails as a read does.
TEST(Verarbeitung, LesefehlerInEinemAbschnitt)
{
    std::string ein = Kopf + "\n";
    for (int i = 0; i < 50; ++i)
        ein += "S" + std::to_string(i) + ";" + (i % 7 == 0 ? "x" : std::to_string(i)) + ";0;1;R11\n";
    Speicherquelle vorab(ein);
    const Versuch<Registervorlauf> vorlauf = Vorlauf_Lesen(vorab, ';', 1);
    ASSERT_TRUE(vorlauf);
    ASSERT_EQ(vorlauf->abschnitte.size(), 50u);
    const std::uint64_t fehler_ab = vorlauf->abschnitte[30].anfang;

    const Leseauftrag auftrag = Auftrag(';', ',', 1);
    const Lauf in_teilen = Zweimal(ein, auftrag, fehler_ab);
    const Lauf bis_dahin = Zweimal(std::string_view(ein).substr(0, fehler_ab), auftrag);
    EXPECT_EQ(in_teilen.ausgang, 2);
    EXPECT_EQ(in_teilen.aus, bis_dahin.aus);
    EXPECT_EQ(in_teilen.meldungen, bis_dahin.meldungen + "qbw: Lesefehler\n");
    EXPECT_NE(in_teilen.meldungen.find("Zeile 30: MAK-Wert ist keine Zahl"), std::string::npos);
}

} // namespace
