// The decimal separator qbw reads and writes: from the locale, from
// --dezimal, from the register itself, and the same results under any
// locale.

#include "tests/cli/Programmlauf.h"
#include "tests/dateien/Registerdatei.h"

#include <gtest/gtest.h>

#include <QTemporaryDir>

#include <cstdio>
#include <string>
#include <unistd.h>

namespace {

// Runs the program with `eingabe` on standard input.
Ergebnis MitEingabe(const std::string& eingabe, const std::string& argumente)
{
    char datei[] = "/tmp/qbw_eingabe_XXXXXX";
    const int fd = mkstemp(datei);
    EXPECT_EQ(write(fd, eingabe.data(), eingabe.size()), static_cast<ssize_t>(eingabe.size()));
    close(fd);
    Ergebnis ergebnis = Starten(argumente + " < " + datei + " 2>/dev/null");
    std::remove(datei);
    return ergebnis;
}

TEST(Qbw, DezimaltrennerAusDerUmgebung)
{
    EXPECT_NE(Starten("katalog").aus.find(";6,40000009536743;"), std::string::npos);
    EXPECT_NE(Starten("katalog", "C").aus.find(";6.40000009536743;"), std::string::npos);
    EXPECT_NE(Starten("katalog --dezimal .").aus.find(";6.40000009536743;"), std::string::npos);
}

// One convention for the whole register: --dezimal names it for input and
// output; without it a ','-separated file has points.
TEST(Qbw, Dezimalkonvention)
{
    const Ergebnis komma_datei =
        MitEingabe("Stoff,MAK,EU,WGK,R-Saetze\nA,1.5,0,0,R11\nB,\"1,200\",0,0,R11\n", "bewerten --trennzeichen ,");
    EXPECT_EQ(komma_datei.ausgang, 0);
    EXPECT_NE(komma_datei.aus.find("\nA,1.5,0,0,R11,1.50,0,R11,"), std::string::npos) << komma_datei.aus;
    EXPECT_NE(komma_datei.aus.find("\nB,\"1,200\",0,0,R11,1200.00,0,R11,"), std::string::npos) << komma_datei.aus;

    const Ergebnis punkt =
        MitEingabe("Stoff;MAK;EU;WGK;R-Sätze\nX;12.5;3;2;R23,R51/53,R11,R36/38\n", "bewerten --dezimal .");
    EXPECT_EQ(punkt.ausgang, 0);
    EXPECT_NE(punkt.aus.find(";12.50 /EU= 3;2;R23,R51/53,R11,R36/38;6.00;5.31;3.00;18.9511;"), std::string::npos);

    const Ergebnis gesagt = Starten("bewerten --dezimal . - < " + Fixtures + "/verzeichnis.csv 2>&1");
    EXPECT_NE(gesagt.aus.find("Beispiel;12,5;3;2;R23,R51/53,R11,R36/38;;;;;;;;MAK-Wert '12,5' passt nicht zum "
                              "Dezimalpunkt des Verzeichnisses (mit Dezimalkomma: --dezimal ,)\n"),
              std::string::npos)
        << gesagt.aus;
    EXPECT_EQ(gesagt.ausgang, 1);
}

// Under a point locale a file that writes "2,5" is read with decimal
// commas, "1.200" included, from a file and from standard input alike, and
// its results are written with commas, as the register writes its numbers.
TEST(Qbw, DezimalkonventionAusDerDatei)
{
    QTemporaryDir ordner;
    const std::string datei = ordner.filePath("deutsch.csv").toStdString();
    Schreiben(ordner.filePath("deutsch.csv"), "Stoff;MAK;EU;WGK;R-Sätze\nAceton;1.200;0;1;R11\nX;2,5;0;0;\n");
    const std::string programm = std::string(" '") + QBW_PROGRAMM + "' ";
    for (const std::string& eingabe :
         {"bewerten " + datei, "bewerten < " + datei, "bewerten - < " + datei,
          "--version >/dev/null; cat " + datei + " | LC_ALL=C.UTF-8" + programm + "bewerten /dev/stdin"}) {
        const std::string aus = Starten(eingabe + " 2>/dev/null", "C.UTF-8").aus;
        EXPECT_NE(aus.find("\nAceton;1.200;0;1;R11;1200,00;1;R11;0,92;3,00;2,00;0,8210;\n"), std::string::npos)
            << eingabe << aus;
        EXPECT_NE(aus.find("\nX;2,5;0;0;;2,50;0;-;3,60;"), std::string::npos) << eingabe << aus;
    }
}

// What qbw writes, rated again, gives the same results under any locale,
// from a file and from standard input: it writes the register's own fields
// as they stand and its results with the register's separator.
TEST(Qbw, BewertetUnterJederRegionGleich)
{
    QTemporaryDir ordner;
    const std::string englisch = ordner.filePath("englisch.csv").toStdString();
    Schreiben(ordner.filePath("englisch.csv"),
              "Stoff;MAK;EU;WGK;R-Sätze\nAceton;1.200;0;1;R11\nY;0.5;0;0;\nZ;1200;1;0;\n");
    const Ergebnis erst = Starten("bewerten --dezimal . " + englisch + " 2>/dev/null");
    ASSERT_EQ(erst.ausgang, 0) << erst.aus;
    EXPECT_NE(erst.aus.find("\nAceton;1.200;0;1;R11;1.20;"), std::string::npos) << erst.aus;
    const std::string bewertet = ordner.filePath("bewertet.csv").toStdString();
    Schreiben(ordner.filePath("bewertet.csv"), QByteArray::fromStdString(erst.aus));
    for (const std::string lokal : {"de_DE.UTF-8", "C.UTF-8", "en_DK.UTF-8"}) {
        EXPECT_EQ(Starten("bewerten " + bewertet + " 2>/dev/null", lokal).aus, erst.aus) << lokal;
        EXPECT_EQ(Starten("bewerten < " + bewertet + " 2>/dev/null", lokal).aus, erst.aus) << lokal;
        EXPECT_EQ(Starten("bewerten --dezimal . " + englisch + " 2>/dev/null | LC_ALL=" + lokal + " '" + QBW_PROGRAMM +
                              "' bewerten 2>/dev/null",
                          lokal)
                      .aus,
                  erst.aus)
            << lokal;
    }
}

} // namespace
