// Which column qbw rates as what: named with --spalte, chosen by its place
// under a header whose names repeat, and what a register has no column for.

#include "tests/cli/Programmlauf.h"
#include "tests/dateien/Registerdatei.h"

#include <gtest/gtest.h>

#include <QTemporaryDir>

#include <string>

namespace {

// Columns whose names do not tell are named with --spalte, and rate as
// the register with the usual names does; without, the message lists the
// names looked for.
TEST(Qbw, SpaltenZuordnen)
{
    QTemporaryDir ordner;
    const auto schreiben = [&](const char* name, const char* inhalt) {
        Schreiben(ordner.filePath(name), inhalt);
        return ordner.filePath(name).toStdString();
    };
    const std::string eigen = schreiben("eigen.csv",
                                        "Nr;Artikel;Wert;Klasse;Wasser;Sätze\n"
                                        "1;Aceton;1200;0;1;H225, H319\n2;Benzol;3,25;1;3;H350, H340\n");
    const std::string ueblich = schreiben("ueblich.csv",
                                          "Nr;Artikel;MAK;EU;WGK;H-Sätze\n"
                                          "1;Aceton;1200;0;1;H225, H319\n2;Benzol;3,25;1;3;H350, H340\n");
    const Ergebnis ohne = Starten("bewerten " + eigen + " 2>&1");
    EXPECT_EQ(ohne.ausgang, 2);
    EXPECT_NE(ohne.aus.find("keine Spalte MAK, EU, WGK, R-Sätze oder H-Sätze. Gesucht als MAK: MAK, MAK-Wert"),
              std::string::npos)
        << ohne.aus;
    EXPECT_NE(ohne.aus.find("--spalte ROLLE=KOPF"), std::string::npos) << ohne.aus;

    const Ergebnis mit = Starten(
        "bewerten --spalte MAK=Wert --spalte 'EU = Klasse' --spalte WGK=wasser --spalte H-Sätze=Sätze " + eigen);
    const Ergebnis erwartet = Starten("bewerten " + ueblich);
    ASSERT_EQ(mit.ausgang, 0) << mit.aus;
    const auto ergebnisse = [](const std::string& aus) { return aus.substr(aus.find('\n')); };
    EXPECT_EQ(ergebnisse(mit.aus), ergebnisse(erwartet.aus));

    for (const char* falsch : {"--spalte MAK", "--spalte Menge=Wert"}) {
        const Ergebnis fehler = Starten(std::string("bewerten ") + falsch + " " + eigen + " 2>&1");
        EXPECT_EQ(fehler.ausgang, 2) << falsch;
        EXPECT_NE(fehler.aus.find("--spalte nimmt ROLLE=KOPF"), std::string::npos) << fehler.aus;
    }
}

// What a register has no column for is said once, on standard error, and
// the exit status is that of the rows.
TEST(Qbw, OhneSpalteGesagt)
{
    QTemporaryDir ordner;
    Schreiben(ordner.filePath("ohne.csv"), "Stoff;H-Sätze;AGW\nA;H225;12\nB;H350;\n");
    const Ergebnis ergebnis = Starten("bewerten '" + ordner.filePath("ohne.csv").toStdString() + "' 2>&1 >/dev/null");
    EXPECT_EQ(ergebnis.ausgang, 0);
    EXPECT_EQ(ergebnis.aus, "qbw: Ohne Spalte im Verzeichnis, in jeder Zeile leer: EU, WGK\n");
}

// Under a header whose names repeat, a column is chosen by its place; a
// name that stands twice is refused with the places it stands at.
TEST(Qbw, SpalteNachStelle)
{
    QTemporaryDir ordner;
    Schreiben(ordner.filePath("wert.csv"), "Name;Wert;Wert;Wert;Risiko\nA;2;0;12,5;R11\n");
    Schreiben(ordner.filePath("ueblich.csv"), "Name;WGK;EU;MAK;R-Sätze\nA;2;0;12,5;R11\n");
    const std::string wert = "'" + ordner.filePath("wert.csv").toStdString() + "'";
    const Ergebnis erwartet = Starten("bewerten '" + ordner.filePath("ueblich.csv").toStdString() + "'");
    ASSERT_EQ(erwartet.ausgang, 0);
    const auto ergebnisse = [](const std::string& aus) { return aus.substr(aus.find('\n')); };
    for (const char* wahl : {"--spalte MAK=#4 --spalte EU=#3 --spalte WGK=#2 --spalte R=Risiko",
                             "--spalte MAK=D --spalte EU=C --spalte WGK=B --spalte R-Sätze=E"}) {
        const Ergebnis gewaehlt = Starten(std::string("bewerten ") + wahl + " " + wert);
        EXPECT_EQ(gewaehlt.ausgang, 0) << wahl;
        EXPECT_EQ(ergebnisse(gewaehlt.aus), ergebnisse(erwartet.aus)) << wahl;
    }
    const Ergebnis doppelt = Starten("bewerten --spalte MAK=Wert --spalte R=Risiko " + wert + " 2>&1");
    EXPECT_EQ(doppelt.ausgang, 2);
    EXPECT_NE(doppelt.aus.find("„Wert“ steht 3-mal in der Kopfzeile (Spalte B (#2), Spalte C (#3) und Spalte D (#4))"),
              std::string::npos)
        << doppelt.aus;
    const Ergebnis zwei_rollen = Starten("bewerten --spalte EU=#2 --spalte WGK=B " + wert + " 2>&1");
    EXPECT_EQ(zwei_rollen.ausgang, 2);
    EXPECT_NE(zwei_rollen.aus.find("ist für EU-Klasse (krebserzeugend) und für WGK gewählt"), std::string::npos)
        << zwei_rollen.aus;
    EXPECT_EQ(Starten("bewerten --spalte MAK=#0 " + wert + " 2>/dev/null").ausgang, 2);
}

} // namespace
