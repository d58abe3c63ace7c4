// qbw bewerten on registers of each kind: from a file and from standard
// input, in Windows-1252 and UTF-16, large ones in parts, workbooks and
// formats it does not read, a register of today, with reasons.

#include "dateien/Laden.h"
#include "dateien/Speichern.h"
#include "tests/cli/Programmlauf.h"
#include "tests/dateien/Registerdatei.h"

#include <gtest/gtest.h>

#include <QFile>
#include <QTemporaryDir>

#include <array>
#include <cstdio>
#include <string>
#include <unistd.h>

namespace {

TEST(Qbw, DateiUndStandardeingabe)
{
    const std::string erwartet =
        "Stoff;MAK;EU;WGK;R-Sätze;MAK-Text;WGK-Text;R-Sätze-Text;MAK-Norm;WGK-Norm;R-Norm;QBW;Fehler\n"
        "Beispiel;12,5;3;2;R23,R51/53,R11,R36/38;12,50 /EU= 3;2;R23,R51/53,R11,R36/38;6,00;5,31;3,00;18,9511;\n"
        "Unbekannt;;;;R13;;;;;;;;Unbekannter R-Satz: 'R13'\n";
    const Ergebnis datei = Starten("bewerten " + Fixtures + "/verzeichnis.csv 2>/dev/null");
    EXPECT_EQ(datei.ausgang, 1);
    EXPECT_EQ(datei.aus, erwartet);
    const Ergebnis rohr = Starten("bewerten - < " + Fixtures + "/verzeichnis.csv 2>/dev/null");
    EXPECT_EQ(rohr.aus, erwartet);
    const Ergebnis meldung = Starten("bewerten < " + Fixtures + "/verzeichnis.csv 2>&1 >/dev/null");
    EXPECT_EQ(meldung.aus, "Zeile 3: Unbekannter R-Satz: 'R13'\n");
}

TEST(Qbw, Windows1252Datei)
{
    const Ergebnis ergebnis = Starten("bewerten " + Fixtures + "/verzeichnis_cp1252.csv");
    EXPECT_EQ(ergebnis.ausgang, 0);
    EXPECT_EQ(ergebnis.aus.substr(0, ergebnis.aus.find('\n')),
              "Stoff;CAS-Nr.;MAK;EU;WGK;R-Sätze;MAK-Text;WGK-Text;R-Sätze-Text;MAK-Norm;WGK-Norm;R-Norm;QBW;Fehler");
    EXPECT_NE(ergebnis.aus.find("\nLösungsmittel A;67-64-1;1200;0;1;R11,R36,R66,R67;1200,00;1;R11,R36,R66,R67;"),
              std::string::npos);
    EXPECT_NE(ergebnis.aus.find(";18,9511;\n"), std::string::npos);
}

// A file of several megabytes is rated in parts on all cores; standard
// input in one go. Output, messages and exit status are the same.
TEST(Qbw, GrosseDateiInTeilen)
{
    char datei[] = "/tmp/qbw_teile_XXXXXX";
    const int fd = mkstemp(datei);
    ASSERT_GE(fd, 0);
    std::string gross = "Stoff;MAK;EU;WGK;R-Sätze\n";
    for (int i = 0; i < 100000; ++i) {
        gross += "Stoff " + std::to_string(i) + ";" + std::to_string(i % 977) + "," + std::to_string(i % 10) + ";" +
                 std::to_string(i % 4) + ";" + std::to_string(i % 3) + ";R" + std::to_string(10 + i % 60) + "\n";
        if (i % 9973 == 0)
            gross += "\"zwei\nZeilen\";1;0;0;R13\r\n";
    }
    ASSERT_EQ(write(fd, gross.data(), gross.size()), static_cast<ssize_t>(gross.size()));
    close(fd);
    const std::string umleitung = std::string(" 2>") + datei + ".fehler";
    const auto lauf = [&](const std::string& argumente) {
        Ergebnis ergebnis = Starten("bewerten --dezimal , " + argumente + umleitung);
        std::FILE* fehler = std::fopen((std::string(datei) + ".fehler").c_str(), "r");
        std::array<char, 4096> puffer{};
        for (std::size_t n; (n = std::fread(puffer.data(), 1, puffer.size(), fehler)) > 0;)
            ergebnis.aus.append(puffer.data(), n);
        std::fclose(fehler);
        return ergebnis;
    };
    const Ergebnis in_teilen = lauf(datei);
    const Ergebnis in_einem = lauf(std::string("- < ") + datei);
    EXPECT_EQ(in_teilen.ausgang, 1);
    EXPECT_EQ(in_teilen.ausgang, in_einem.ausgang);
    EXPECT_TRUE(in_teilen.aus == in_einem.aus);
    // Rows as a spreadsheet counts them: a record of two lines is one row.
    EXPECT_NE(in_teilen.aus.find("Zeile 9977: Unbekannter R-Satz: 'R13'\n"), std::string::npos);
    std::remove(datei);
    std::remove((std::string(datei) + ".fehler").c_str());
}

TEST(Qbw, Begruendung)
{
    const Ergebnis ergebnis = Starten("bewerten --begruendung " + Fixtures + "/verzeichnis.csv 2>/dev/null");
    EXPECT_EQ(ergebnis.aus.substr(0, ergebnis.aus.find('\n')),
              "Stoff;MAK;EU;WGK;R-Sätze;MAK-Text;WGK-Text;R-Sätze-Text;MAK-Norm;WGK-Norm;R-Norm;QBW;KMR;Datenlücken;"
              "Begründung;Fehler");
    EXPECT_NE(
        ergebnis.aus.find(";18,9511;ja;;MAK: MAK-Wert 12,5 mg/m³: log10(10000 / 12,5) = 2,90 · EU-Klasse 3 ersetzt "
                          "2,90 durch 6,00 · R23: 5,00 – nicht größer | WGK:"),
        std::string::npos);
    // A row without WGK rests on a gap, and says so.
    EXPECT_NE(ergebnis.aus.find("\nUnbekannt;;;;R13;;;;;;;;nein;WGK;;"), std::string::npos) << ergebnis.aus;
}

// A register saved as a workbook rates as its CSV does, the saved results
// replaced by the new ones: the same bytes.
TEST(Qbw, Arbeitsmappe)
{
    QTemporaryDir ordner;
    Leseauftrag auftrag;
    auftrag.pfad = QString(FIXTURES) + "/verzeichnis_cp1252.csv";
    auftrag.anzeige = Dezimalzeichen(',');
    const Ladeergebnis geladen = Laden(auftrag);
    ASSERT_TRUE(geladen.tabelle);
    const QString mappe = ordner.filePath("verzeichnis.xlsx");
    ASSERT_TRUE(Als_Xlsx_Speichern(**geladen.tabelle, mappe, ','));

    const Ergebnis csv = Starten("bewerten " + auftrag.pfad.toStdString() + " 2>/dev/null");
    const Ergebnis xlsx = Starten("bewerten " + mappe.toStdString() + " 2>/dev/null");
    EXPECT_EQ(xlsx.ausgang, csv.ausgang);
    EXPECT_EQ(xlsx.aus, csv.aus);
    EXPECT_EQ(Starten("bewerten --blatt 1 " + mappe.toStdString() + " 2>/dev/null").aus, csv.aus);
    EXPECT_EQ(Starten("bewerten --blatt Verzeichnis " + mappe.toStdString() + " 2>/dev/null").aus, csv.aus);
    const Ergebnis falsch = Starten("bewerten --blatt 2 " + mappe.toStdString() + " 2>&1");
    EXPECT_EQ(falsch.ausgang, 2);
    EXPECT_EQ(falsch.aus, "qbw: Die Arbeitsmappe hat kein Tabellenblatt 2\n");
    EXPECT_EQ(Starten("bewerten --blatt 1 " + auftrag.pfad.toStdString() + " 2>&1").aus,
              "qbw: --blatt gilt nur für Excel-Arbeitsmappen\n");
    EXPECT_EQ(Starten("bewerten - < " + mappe.toStdString() + " 2>&1").aus,
              "qbw: Eine Excel-Arbeitsmappe bitte als Datei angeben, nicht auf der Standardeingabe\n");
}

// A format qbw does not read is named, as the register window names it,
// from a file and from standard input.
TEST(Qbw, FremdeFormate)
{
    QTemporaryDir ordner;
    const std::string alt = ordner.filePath("alt.xls").toStdString();
    Schreiben(QString::fromStdString(alt), "\xD0\xCF\x11\xE0\xA1\xB1\x1A\xE1" + QByteArray(1000, 'x'));
    const Ergebnis datei = Starten("bewerten " + alt + " 2>&1");
    EXPECT_EQ(datei.ausgang, 2);
    EXPECT_EQ(datei.aus, "qbw: „alt.xls“ ist eine ältere Excel-Datei (.xls); bitte als .xlsx speichern.\n");
    EXPECT_EQ(Starten("bewerten < " + alt + " 2>&1").aus,
              "qbw: Die Standardeingabe ist eine ältere Excel-Datei (.xls); bitte als .xlsx speichern.\n");
}

// A register of today, as Excel exports it in Windows-1252: no EU column,
// the carcinogen in a CMR column, EUH apart, classes, wording and notes.
// Every row rates as its old R-phrases would, each step named; a row errs
// only where a value cannot be read, on the row a spreadsheet shows.
TEST(Qbw, VerzeichnisVonHeute)
{
    const std::string datei = Fixtures + "/heute_cp1252.csv";
    const Ergebnis ergebnis = Starten("bewerten --begruendung '" + datei + "' 2>&1");
    EXPECT_EQ(ergebnis.ausgang, 1);
    const QString aus = QString::fromStdString(ergebnis.aus);
    const auto zeile = [&](const char* stoff) {
        const qsizetype von = aus.indexOf(QString("\n") + stoff);
        return aus.mid(von + 1, aus.indexOf("\n", von + 1) - von - 1);
    };
    const struct {
        const char* stoff;
        const char* qbw;
        const char* grund;
    } faelle[] = {
        {"8;Natronlauge", ";5,0655;", "H314 (Skin Corr. 1A) → R35 (CLP Anhang VII)"},
        {"2;Phosphor", ";2,3602;", "H314 (Skin Corr. 1B) → R34 (CLP Anhang VII)"},
        {"1;Aceton", ";1,3582;", "EUH066 → R66 (gleicher Wortlaut, CLP Anhang II)"},
        {"4;Dichlormethan", ";17,3114;ja;", "K2 (KMR-Einstufung) = EU-Klasse 3"},
        {"5;Hexamethylendiisocyanat", ";8,4513;", "Anmerkung zum MAK-Wert: HDI"},
        {"6;Schleifstaub", ";34,8106;", "WGK awg (allgemein wassergefährdend) hat keine Klasse: bewertet wie WGK 3"},
        {"7;Benzol", ";95,1854;ja;", "K1A (KMR-Einstufung) = EU-Klasse 1"},
    };
    for (const auto& fall : faelle) {
        const QString z = zeile(fall.stoff);
        EXPECT_TRUE(z.contains(fall.qbw)) << z.toStdString();
        EXPECT_TRUE(z.contains(fall.grund)) << z.toStdString();
    }
    // Methanol's wording spans three lines of one record: it is row 4.
    EXPECT_TRUE(aus.contains("H370 → R39/23/24/25 (CLP Anhang VII; daneben Acute Tox. 3: H301, H311, H331"));
    EXPECT_TRUE(aus.contains("Zeile 10: MAK-Wert '50 ppm' ist nicht in mg/m³; umgerechnet wird mit der molaren Masse"))
        << ergebnis.aus;
    EXPECT_FALSE(aus.contains("Ohne Spalte")) << ergebnis.aus;
}

// Excel's "Unicode-Text", UTF-16 between tabs, from a file and from
// standard input.
TEST(Qbw, Utf16)
{
    QTemporaryDir ordner;
    const std::string datei = ordner.filePath("unicode.txt").toStdString();
    const QString text = "Stoff\tMAK\tEU\tWGK\tR-Sätze\r\nÄther\t12,5\t3\t2\tR23\r\n";
    QFile f(QString::fromStdString(datei));
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write("\xFF\xFE", 2);
    f.write(reinterpret_cast<const char*>(text.utf16()), text.size() * 2);
    f.close();
    // Tab-separated as Excel writes it, without being told.
    for (const std::string& aufruf :
         {"bewerten --trennzeichen \\\\t " + datei, "bewerten " + datei, "bewerten < " + datei}) {
        const Ergebnis ergebnis = Starten(aufruf + " 2>&1");
        EXPECT_EQ(ergebnis.ausgang, 0) << aufruf << ergebnis.aus;
        EXPECT_NE(ergebnis.aus.find("Äther\t12,5\t3\t2\tR23\t12,50 /EU= 3\t"), std::string::npos) << ergebnis.aus;
    }
}

} // namespace
