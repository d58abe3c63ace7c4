// qbw vergleichen: the substitution check in text, and the calls it
// refuses.

#include "tests/cli/Programmlauf.h"

#include <gtest/gtest.h>

#include <string>

namespace {

// The substitution check in text: one block for each candidate, rows
// chosen by name, CAS number or row; missing data is never lower.
TEST(Qbw, Vergleichen)
{
    // The single quotes keep a path with spaces as one argument, since the shell splits the
    // command line.
    const std::string datei = "'" + Fixtures + "/abbeizer.csv'";
    // The first candidate is named by CAS number and the second by its row; standard error is
    // merged in so that a failed run shows its message.
    const Ergebnis ergebnis =
        Starten("vergleichen " + datei + " --stoff Dichlormethan-Abbeizer --ersatz 100-51-6 --ersatz 4 2>&1");
    EXPECT_EQ(ergebnis.ausgang, 0) << ergebnis.aus;
    const std::string& aus = ergebnis.aus;
    // The second heading cuts the output in two. The assertion has to end the test when it is
    // missing, because substr would throw on npos.
    const std::size_t zweiter = aus.find("Ersatzstoff 2: Abbeizer ohne Angaben (Zeile 4)");
    ASSERT_NE(zweiter, std::string::npos) << aus;
    const std::string erster = aus.substr(0, zweiter);
    const std::string ohne = aus.substr(zweiter);
    EXPECT_NE(erster.find("Ersatzstoff 1: Abbeizer auf Benzylalkohol-Basis (Zeile 3)"), std::string::npos);
    // The closing newline pins the whole line, so a third new hazard would fail here.
    EXPECT_NE(erster.find("  Neue Gefahren: H302 (Acute Tox. 4 (oral)), H314 (Skin Corr. 1B)\n"), std::string::npos)
        << erster;
    EXPECT_NE(erster.find("  Urteil: Achtung: bringt neu: H302 (Acute Tox. 4 (oral)), H314 (Skin Corr. 1B)"),
              std::string::npos)
        << erster;
    // Searched in the second block alone, so that a line of the first candidate cannot satisfy it.
    for (const char* zeile :
         {"  MAK-Achse: nicht vergleichbar: kein AGW\n", "  WGK-Achse: nicht vergleichbar: WGK fehlt\n",
          "  R-Achse: nicht vergleichbar: keine Einstufung\n", "  Urteil: Achtung: Datenlücke – WGK, Einstufung"})
        EXPECT_NE(ohne.find(zeile), std::string::npos) << zeile << "\n" << ohne;
    EXPECT_EQ(aus.find("auf keiner Achse höher"), std::string::npos) << aus;
    EXPECT_EQ(aus.find("▼"), erster.find("▼")) << "no ▼ for the candidate without data";

    // Each message is compared as a prefix: nothing may be printed before it, and an entry ending
    // in a newline fixes the full line.
    const struct {
        const char* aufruf;
        const char* meldung;
    } fehler[] = {
        {"--stoff Benzol --ersatz 3", "qbw: Kein Stoff 'Benzol' im Verzeichnis"},
        {"--stoff 2 --ersatz aceton", "qbw: 'aceton' ist nicht eindeutig: Zeilen 5, 6; bitte die Zeile nennen\n"},
        {"--stoff 2", "qbw: vergleichen braucht einmal --stoff und mindestens einmal --ersatz"},
        {"--ersatz 2", "qbw: vergleichen braucht einmal --stoff und mindestens einmal --ersatz"},
    };
    for (const auto& fall : fehler) {
        const Ergebnis falsch = Starten("vergleichen " + datei + " " + fall.aufruf + " 2>&1");
        EXPECT_EQ(falsch.ausgang, 2) << fall.aufruf;
        EXPECT_TRUE(falsch.aus.starts_with(fall.meldung)) << falsch.aus;
    }
    // A register on standard input is refused here, even with both substances named.
    EXPECT_EQ(Starten("vergleichen --stoff 2 --ersatz 3 < " + datei + " 2>/dev/null").ausgang, 2);
    EXPECT_EQ(Starten("bewerten --stoff 2 " + datei + " 2>/dev/null").ausgang, 2);
}

} // namespace
