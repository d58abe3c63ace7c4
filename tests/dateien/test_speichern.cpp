// Saving a rated register and reading it back; a save that fails or is
// stopped leaves the file that was there.

#include "dateien/Laden.h"
#include "dateien/Mappenschreiber.h"
#include "dateien/Speichern.h"
#include "evaluation/Zahlformat.h"
#include "tests/dateien/Paket.h"
#include "tests/dateien/Registerdatei.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <cmath>
#include <csignal>
#include <sys/resource.h>

namespace {

const QString Beispiel = QBW_BEISPIEL;

std::shared_ptr<Registertabelle> Geladen(const QString& pfad)
{
    Leseauftrag auftrag;
    auftrag.pfad = pfad;
    auftrag.anzeige = Dezimalzeichen(',');
    const Ladeergebnis ergebnis = Laden(auftrag);
    EXPECT_TRUE(ergebnis.tabelle) << ergebnis.tabelle.Meldung();
    return ergebnis.tabelle ? *ergebnis.tabelle : nullptr;
}

TEST(Speichern, CsvWieQbwMitBegruendung)
{
    QTemporaryDir ordner;
    const auto tabelle = Geladen(Beispiel);
    const QString pfad = ordner.filePath("bewertet.csv");
    ASSERT_TRUE(Als_Csv_Speichern(*tabelle, pfad, ';', ','));

    EXPECT_EQ(Inhalt(pfad), "\xEF\xBB\xBF" + Qbw_Ausgabe(Beispiel, true));
}

// Formulas a spreadsheet would evaluate are saved inert, as qbw writes
// them, and read back as they were: saved again, the same bytes.
TEST(Speichern, CsvFormelnUnschaedlich)
{
    QTemporaryDir ordner;
    const QString roh = ordner.filePath("formeln.csv");
    Schreiben(roh,
              "Stoff;MAK;EU;WGK;R-Sätze;Notiz\n=HYPERLINK(\"http://x\");1;0;0;R11;+cmd|' /C calc'!A0\n"
              "@SUM(1);\"2\";0;0;R11;-12,5\n");
    const auto tabelle = Geladen(roh);
    ASSERT_TRUE(tabelle);
    EXPECT_EQ(tabelle->Feld(0, 0), "=HYPERLINK(\"http://x\")");
    const QString gespeichert = ordner.filePath("gespeichert.csv");
    ASSERT_TRUE(Als_Csv_Speichern(*tabelle, gespeichert, ';', ','));
    const QByteArray text = Inhalt(gespeichert);
    EXPECT_TRUE(text.contains("\n\"'=HYPERLINK(\"\"http://x\"\")\";1;0;0;R11;'+cmd|' /C calc'!A0;"))
        << text.constData();
    EXPECT_TRUE(text.contains("\n'@SUM(1);2;0;0;R11;-12,5;")) << text.constData();
    EXPECT_EQ(text, "\xEF\xBB\xBF" + Qbw_Ausgabe(roh, true));

    const auto gelesen = Geladen(gespeichert);
    ASSERT_TRUE(gelesen);
    EXPECT_EQ(gelesen->Feld(0, 0), tabelle->Feld(0, 0));
    EXPECT_EQ(gelesen->Feld(0, 5), "+cmd|' /C calc'!A0");
    const QString wieder = ordner.filePath("wieder.csv");
    ASSERT_TRUE(Als_Csv_Speichern(*gelesen, wieder, ';', ','));
    EXPECT_EQ(Inhalt(wieder), text);
}

// The workbook holds what the CSV holds: read back, every row has the same
// fields and the same results, the scores and QBW as numbers with the
// decimals the CSV shows.
TEST(Speichern, XlsxZurueckgelesen)
{
    QTemporaryDir ordner;
    const auto tabelle = Geladen(Beispiel);
    const QString pfad = ordner.filePath("bewertet.xlsx");
    const auto gespeichert = Als_Xlsx_Speichern(*tabelle, pfad, ',');
    ASSERT_TRUE(gespeichert) << gespeichert.Meldung();
    EXPECT_EQ(QFile::permissions(pfad) & QFileDevice::ReadOther, QFileDevice::ReadOther);

    // Read again, the results replace themselves: the same columns.
    const auto gelesen = Geladen(pfad);
    ASSERT_TRUE(gelesen);
    ASSERT_EQ(gelesen->Zeilen(), tabelle->Zeilen());
    EXPECT_EQ(gelesen->Kopf(), tabelle->Kopf());
    const std::size_t mak = tabelle->Spaltenzuordnung().mak;
    for (std::size_t z = 0; z < tabelle->Zeilen(); ++z) {
        for (std::size_t s = 0; s < tabelle->Kopf().size(); ++s) {
            if (s != mak) {
                EXPECT_EQ(gelesen->Feld(z, s), tabelle->Feld(z, s)) << z << "/" << s;
            }
        }
        // The MAK is a number cell where it is a number.
        EXPECT_EQ(gelesen->Ergebnis(z, ',').eingabe.MAK_Wert, tabelle->Ergebnis(z, ',').eingabe.MAK_Wert) << z;
        EXPECT_EQ(gelesen->Zustand(z), tabelle->Zustand(z)) << z;
        EXPECT_EQ(gelesen->Ergebnis(z, ',').fehler, tabelle->Ergebnis(z, ',').fehler);
        const double qbw = tabelle->Zahl(z, Ergebnisfeld::QBW);
        if (!std::isnan(qbw)) {
            EXPECT_EQ(gelesen->Zahl(z, Ergebnisfeld::QBW), qbw);
        }
    }

    // A frozen header with a filter over every row and column.
    const QByteArray xml = Teil(pfad, "xl/worksheets/sheet1.xml");
    EXPECT_TRUE(xml.contains(R"(<pane ySplit="1" topLeftCell="A2" activePane="bottomLeft" state="frozen"/>)"));
    const QByteArray letzte_spalte(1, static_cast<char>('A' + tabelle->Kopf().size() + 11 - 1));
    EXPECT_TRUE(xml.contains("<autoFilter ref=\"A1:" + letzte_spalte + "33\"/>")) << xml.right(200).toStdString();
    // Benzol's QBW, 41,9552 in the CSV, a number cell of four decimals (style 3).
    const Zeilenergebnis benzol = tabelle->Ergebnis(1, ',');
    ASSERT_EQ(benzol.art, Zeilenergebnis::Art::Bewertet);
    const QByteArray qbw = QByteArray::fromStdString(Format_Kuerzeste(Gerundet(benzol.ergebnis.QBW, 4), '.'));
    EXPECT_TRUE(xml.contains("s=\"3\"><v>" + qbw + "</v>")) << qbw.toStdString();
    EXPECT_TRUE(Teil(pfad, "xl/styles.xml").contains("<b/>"));
    EXPECT_TRUE(Teil(pfad, "xl/workbook.xml").contains("_xlnm._FilterDatabase"));
}

// A saved register marks each row KMR or not, in both formats, and read
// again that mark is a result, replaced, while a register's own KMR column
// stays its own. In a workbook the own columns' plain numbers are number
// cells; codes with a leading zero and other texts stay text.
TEST(Speichern, KmrSpalteUndZahlzellen)
{
    QTemporaryDir ordner;
    const QString csv = ordner.filePath("eigen.csv");
    Schreiben(csv,
              "Stoff;Nr;Menge;PLZ;MAK;EU;WGK;R-Sätze;KMR\n"
              "Benzol;1;12,5;01234;3,25;1;3;R45 R11;x\n"
              "Aceton;2;-3;80331;1.200;0;1;R11;\n");
    const auto tabelle = Geladen(csv);
    ASSERT_TRUE(tabelle);
    const QString als_csv = ordner.filePath("gespeichert.csv");
    const QString als_xlsx = ordner.filePath("gespeichert.xlsx");
    ASSERT_TRUE(Als_Csv_Speichern(*tabelle, als_csv, ';', ','));
    ASSERT_TRUE(Als_Xlsx_Speichern(*tabelle, als_xlsx, ','));

    const QList<QByteArray> zeilen = Inhalt(als_csv).split('\n');
    EXPECT_TRUE(zeilen[0].endsWith(";QBW;KMR;Datenlücken;Begründung;Fehler")) << zeilen[0].toStdString();
    EXPECT_TRUE(zeilen[1].contains(";x;") && zeilen[1].contains(";ja;")) << zeilen[1].toStdString();
    EXPECT_TRUE(zeilen[2].contains(";nein;")) << zeilen[2].toStdString();
    const QByteArray blatt = Teil(als_xlsx, "xl/worksheets/sheet1.xml");
    for (const char* zahl : {R"(<c r="B2"><v>1</v>)", R"(<c r="C2"><v>12.5</v>)", R"(<c r="C3"><v>-3</v>)",
                             R"(<c r="E2"><v>3.25</v>)", R"(<c r="E3"><v>1200</v>)"})
        EXPECT_TRUE(blatt.contains(zahl)) << zahl;
    EXPECT_TRUE(blatt.contains(R"(<c r="D2" t="inlineStr"><is><t>01234</t>)"));
    EXPECT_TRUE(blatt.contains("<t>KMR</t>"));
    EXPECT_TRUE(blatt.contains("<t>ja</t>") && blatt.contains("<t>nein</t>"));

    for (const QString& pfad : {als_csv, als_xlsx}) {
        const auto gelesen = Geladen(pfad);
        ASSERT_TRUE(gelesen);
        EXPECT_EQ(gelesen->Kopf(), tabelle->Kopf()) << pfad.toStdString();
        EXPECT_EQ(gelesen->Feld(0, 8), "x");
        EXPECT_TRUE(gelesen->KMR(0));
        EXPECT_FALSE(gelesen->KMR(1));
    }
}

// A register read with a decimal point by the user's choice, "1.200" being
// 1.2, is saved as CSV and as a workbook, and either reads back with the
// same values where nothing is chosen and the region writes commas: the CSV
// writes its results with the register's point, the workbook its MAK as a
// number.
TEST(Speichern, GewaehlteKonventionBleibt)
{
    QTemporaryDir ordner;
    const QString csv = ordner.filePath("punkt.csv");
    Schreiben(csv, "Stoff;MAK;EU;WGK;R-Sätze\nAceton;1.200;0;1;R11\nX;12;0;0;R23\n");
    Leseauftrag auftrag;
    auftrag.pfad = csv;
    auftrag.gewaehlte_konvention = Dezimalzeichen('.');
    const Ladeergebnis gewaehlt = Laden(auftrag);
    ASSERT_TRUE(gewaehlt.tabelle);
    const Registertabelle& tabelle = **gewaehlt.tabelle;
    ASSERT_EQ(tabelle.Ergebnis(0, ',').eingabe.MAK_Wert, 1.2);
    const QString als_csv = ordner.filePath("gespeichert.csv");
    const QString als_xlsx = ordner.filePath("gespeichert.xlsx");
    ASSERT_TRUE(Als_Csv_Speichern(tabelle, als_csv, ';', tabelle.Regel().zeichen));
    ASSERT_TRUE(Als_Xlsx_Speichern(tabelle, als_xlsx, ','));
    for (const QString& pfad : {als_csv, als_xlsx}) {
        const auto gelesen = Geladen(pfad);
        ASSERT_TRUE(gelesen);
        for (std::size_t z = 0; z < tabelle.Zeilen(); ++z) {
            EXPECT_EQ(gelesen->Ergebnis(z, ',').eingabe.MAK_Wert, tabelle.Ergebnis(z, ',').eingabe.MAK_Wert);
            EXPECT_EQ(gelesen->Zahl(z, Ergebnisfeld::QBW), tabelle.Zahl(z, Ergebnisfeld::QBW));
        }
    }
}

// A cell longer than an Excel cell holds is never cut: the workbook is not
// written, and says which row; CSV holds it whole.
TEST(Speichern, XlsxNieGekuerzt)
{
    QTemporaryDir ordner;
    const QString csv = ordner.filePath("lang.csv");
    Schreiben(csv, QByteArray("Stoff;MAK;EU;WGK;R-Sätze\nKurz;1;0;0;\n") + QByteArray(40000, 'x') + ";1;0;0;\n");
    const auto tabelle = Geladen(csv);
    EXPECT_EQ(Zu_Lange_Zellen(*tabelle, 10), std::vector<std::size_t>{1});
    const QString xlsx = ordner.filePath("lang.xlsx");
    const auto gespeichert = Als_Xlsx_Speichern(*tabelle, xlsx, ',');
    ASSERT_FALSE(gespeichert);
    EXPECT_NE(gespeichert.Meldung().find("Zeile 3 hat eine Zelle mit mehr Zeichen, als eine Excel-Zelle fasst"),
              std::string::npos)
        << gespeichert.Meldung();
    EXPECT_FALSE(QFile::exists(xlsx));
    const QString wieder = ordner.filePath("wieder.csv");
    ASSERT_TRUE(Als_Csv_Speichern(*tabelle, wieder, ';', ','));
    EXPECT_EQ(Geladen(wieder)->Feld(1, 0).size(), 40000U);
}

// A name near the system's limit leaves no room for a temporary name after
// it: saved, and saved over, all the same, with nothing left beside it.
TEST(Speichern, LangerName)
{
    QTemporaryDir ordner;
    const auto tabelle = Geladen(Beispiel);
    const QString pfad = ordner.filePath(QString(246, 'a') + ".xlsx");
    for (int mal = 0; mal < 2; ++mal) {
        const auto gespeichert = Als_Xlsx_Speichern(*tabelle, pfad, ',');
        ASSERT_TRUE(gespeichert) << gespeichert.Meldung();
        ASSERT_TRUE(Geladen(pfad));
    }
    EXPECT_EQ(QDir(ordner.path()).entryList(QDir::Files | QDir::Hidden).size(), 1);
}

// Texts a cell cannot hold as they are come back as they were.
TEST(Speichern, XlsxMitSteuerzeichen)
{
    QTemporaryDir ordner;
    const QString csv = ordner.filePath("steuer.csv");
    Schreiben(csv, "Stoff;MAK;EU;WGK;R-Sätze\n\"A\x01 _x0041_ <&> \";1;0;0;\n");
    const auto tabelle = Geladen(csv);
    const QString pfad = ordner.filePath("steuer.xlsx");
    ASSERT_TRUE(Als_Xlsx_Speichern(*tabelle, pfad, ','));
    const auto gelesen = Geladen(pfad);
    ASSERT_TRUE(gelesen);
    EXPECT_EQ(gelesen->Feld(0, 0), "A\x01 _x0041_ <&> ");
}

Registertabelle Gross()
{
    static std::string gross = [] {
        std::string text = "Stoff;MAK;EU;WGK;R-Sätze\n";
        for (int i = 0; i < 20000; ++i)
            text += "Stoff " + std::to_string(i) + ";12,5;3;2;R23,R51/53,R11,R36/38\n";
        return text;
    }();
    Speicherquelle quelle(gross);
    Csv_Zeilenquelle zeilen(quelle, ';');
    Registerleser leser(zeilen, Quellform::Csv);
    EXPECT_TRUE(leser.Kopf_Lesen());
    Dezimalbelege belege;
    return *Tabelle_Lesen(leser, Dezimalregel{}, belege, [](std::uint64_t) { return true; });
}

// A save that fails says so in German, once, and whatever file was there
// stays as it was; one that is stopped writes nothing.
TEST(Speichern, Fehlschlag_laesst_die_alte_Datei)
{
    QTemporaryDir ordner;
    const Registertabelle tabelle = Gross();
    using Speichern = Versuch<void> (*)(const Registertabelle&, const QString&, const Speicherfortschritt&);
    struct Art {
        const char* name;
        QByteArray alt;
        Speichern speichern;
    };
    const Art arten[] = {
        {"alt.csv", "gute alte Datei",
         [](const Registertabelle& t, const QString& p, const Speicherfortschritt& w) {
             return Als_Csv_Speichern(t, p, ';', ',', w);
         }},
        {"alt.xlsx",
         Zip(Arbeitsmappe_Teile({{"Alt", "worksheets/sheet1.xml"}}, Gemeinsam("")) +
             Teile{{"xl/worksheets/sheet1.xml", Blatt("")}}),
         [](const Registertabelle& t, const QString& p, const Speicherfortschritt& w) -> Versuch<void> {
             const auto gespeichert = Als_Xlsx_Speichern(t, p, ',', w);
             return gespeichert ? Versuch<void>() : gespeichert.Grund();
         }}};

    std::signal(SIGXFSZ, SIG_IGN);
    rlimit vorher{};
    getrlimit(RLIMIT_FSIZE, &vorher);
    for (const auto& [name, alt, speichern] : arten) {
        const Versuch<void> ohne_ordner = speichern(tabelle, ordner.filePath(QString("fehlt/") + name), {});
        ASSERT_FALSE(ohne_ordner);
        EXPECT_EQ(ohne_ordner.Meldung(), std::string("Die Datei „") + name +
                                             "“ konnte nicht gespeichert werden: Datei oder Verzeichnis nicht "
                                             "gefunden.");

        const QString pfad = ordner.filePath(name);
        Schreiben(pfad, alt);
        // A disk that fills up: no file may grow past 64 KiB.
        rlimit klein = vorher;
        klein.rlim_cur = 64 << 10;
        setrlimit(RLIMIT_FSIZE, &klein);
        const Versuch<void> voll = speichern(tabelle, pfad, {});
        setrlimit(RLIMIT_FSIZE, &vorher);
        ASSERT_FALSE(voll) << name;
        EXPECT_EQ(voll.Meldung(),
                  std::string("Die Datei „") + name + "“ konnte nicht gespeichert werden: Datei zu groß.");
        EXPECT_EQ(Inhalt(pfad), alt);

        // Stopped on the way: nothing changes either, and that is no failure.
        EXPECT_TRUE(speichern(tabelle, pfad, [](double anteil) { return anteil < 0.3; }));
        EXPECT_EQ(Inhalt(pfad), alt);
    }

    // A folder that cannot be written to.
    if (geteuid() != 0) {
        QDir(ordner.path()).mkdir("nur_lesen");
        QFile::setPermissions(ordner.filePath("nur_lesen"), QFileDevice::ReadOwner | QFileDevice::ExeOwner);
        const auto verboten = Als_Xlsx_Speichern(tabelle, ordner.filePath("nur_lesen/x.xlsx"), ',');
        EXPECT_EQ(verboten.Meldung(), "Die Datei „x.xlsx“ konnte nicht gespeichert werden: keine Berechtigung.");
    }
    EXPECT_EQ(QDir(ordner.path()).entryList(QDir::Files | QDir::Hidden), (QStringList{"alt.csv", "alt.xlsx"}));
}

} // namespace
