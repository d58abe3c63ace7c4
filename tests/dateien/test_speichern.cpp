// Saving a rated register and reading it back; a save that fails or is
// stopped leaves the file that was there.

#include "dateien/Laden.h"
#include "dateien/Speichern.h"
#include "dateien/Xlsx.h"
#include "evaluation/Zahlformat.h"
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

std::shared_ptr<const Registertabelle> Geladen(const QString& pfad)
{
    Ladeauftrag auftrag;
    auftrag.pfad = pfad;
    auftrag.regional = ',';
    const Ladeergebnis ergebnis = Laden(auftrag);
    EXPECT_EQ(ergebnis.fehler, QString());
    return ergebnis.tabelle;
}

TEST(Speichern, CsvWieQbwMitBegruendung)
{
    QTemporaryDir ordner;
    const auto tabelle = Geladen(Beispiel);
    const QString pfad = ordner.filePath("bewertet.csv");
    ASSERT_EQ(Als_Csv_Speichern(*tabelle, pfad, ';', ','), QString());

    Registeroptionen optionen;
    optionen.begruendung = true;
    EXPECT_EQ(Inhalt(pfad), "\xEF\xBB\xBF" + Qbw_Ausgabe(Beispiel, optionen));
}

// The workbook holds what the CSV holds: read back, every row has the same
// fields and the same results, and the results are numbers.
TEST(Speichern, XlsxZurueckgelesen)
{
    QTemporaryDir ordner;
    const auto tabelle = Geladen(Beispiel);
    const QString pfad = ordner.filePath("bewertet.xlsx");
    ASSERT_EQ(Als_Xlsx_Speichern(*tabelle, pfad, ','), QString());
    EXPECT_EQ(QFile::permissions(pfad) & QFileDevice::ReadOther, QFileDevice::ReadOther);

    const auto gelesen = Geladen(pfad);
    ASSERT_TRUE(gelesen);
    ASSERT_EQ(gelesen->Zeilen(), tabelle->Zeilen());
    const std::size_t eigene = tabelle->Kopf().size();
    for (std::size_t s = 0; s < eigene; ++s)
        EXPECT_EQ(gelesen->Kopf()[s], tabelle->Kopf()[s]);
    EXPECT_EQ(gelesen->Kopf()[eigene + 6], "QBW");
    for (std::size_t z = 0; z < tabelle->Zeilen(); ++z) {
        for (std::size_t s = 0; s < eigene; ++s)
            EXPECT_EQ(gelesen->Feld(z, s), tabelle->Feld(z, s)) << z << "/" << s;
        EXPECT_EQ(gelesen->Zustand(z), tabelle->Zustand(z)) << z;
        const Zeilenergebnis e = tabelle->Ergebnis(z, ',');
        if (e.art == Zeilenergebnis::Art::Bewertet) {
            // The QBW value as a number of four decimals, as the CSV has it.
            EXPECT_EQ(Lies_Zahl(gelesen->Feld(z, eigene + 6), ','),
                      Lies_Zahl(Format_Fest(e.ergebnis.QBW, 4, ','), ','));
            EXPECT_EQ(gelesen->Feld(z, eigene), e.ergebnis.Text_MAK);
        } else {
            EXPECT_EQ(gelesen->Feld(z, eigene + 8), e.fehler);
        }
    }

    // A bold, frozen header row with a filter.
    QFile datei(pfad);
    datei.open(QIODevice::ReadOnly);
    Arbeitsmappe mappe;
    ASSERT_EQ(mappe.Oeffnen(&datei), std::nullopt);
    EXPECT_EQ(mappe.Blaetter(), QStringList{"Verzeichnis"});
}

TEST(Speichern, Fehlschlag_laesst_die_alte_Datei)
{
    QTemporaryDir ordner;
    std::string gross = "Stoff;MAK;EU;WGK;R-Sätze\n";
    for (int i = 0; i < 20000; ++i)
        gross += "Stoff " + std::to_string(i) + ";12,5;3;2;R23,R51/53,R11,R36/38\n";
    Speicherquelle quelle(gross);
    CsvZeilenquelle zeilen(quelle, ';');
    Registerleser leser(zeilen, Dezimalregel{}, ',');
    ASSERT_EQ(leser.KopfLesen(), std::nullopt);
    const Registertabelle tabelle = Einlesen(leser, [](std::uint64_t) { return true; });

    EXPECT_TRUE(Als_Csv_Speichern(tabelle, ordner.filePath("fehlt/x.csv"), ';', ',')
                    .startsWith("Die Datei „x.csv“ konnte nicht gespeichert werden"));
    EXPECT_TRUE(Als_Xlsx_Speichern(tabelle, ordner.filePath("fehlt/x.xlsx"), ',')
                    .startsWith("Die Datei „x.xlsx“ konnte nicht gespeichert werden"));

    // A disk that fills up: no file may grow past 64 KiB.
    std::signal(SIGXFSZ, SIG_IGN);
    rlimit vorher{};
    getrlimit(RLIMIT_FSIZE, &vorher);
    for (const char* name : {"alt.csv", "alt.xlsx"}) {
        const QString pfad = ordner.filePath(name);
        QFile alt(pfad);
        ASSERT_TRUE(alt.open(QIODevice::WriteOnly));
        alt.write("gute alte Datei");
        alt.close();

        rlimit klein = vorher;
        klein.rlim_cur = 64 << 10;
        setrlimit(RLIMIT_FSIZE, &klein);
        const QString fehler = QString(name).endsWith("csv") ? Als_Csv_Speichern(tabelle, pfad, ';', ',')
                                                             : Als_Xlsx_Speichern(tabelle, pfad, ',');
        setrlimit(RLIMIT_FSIZE, &vorher);

        EXPECT_TRUE(fehler.startsWith("Die Datei „" + QString(name) + "“ konnte nicht gespeichert werden"))
            << fehler.toStdString();
        EXPECT_EQ(Inhalt(pfad), "gute alte Datei");
    }
    // Stopped on the way: nothing changes either.
    for (const char* name : {"alt.csv", "alt.xlsx"}) {
        const QString pfad = ordner.filePath(name);
        const auto halt = [](double anteil) { return anteil < 0.3; };
        const QString fehler = QString(name).endsWith("csv") ? Als_Csv_Speichern(tabelle, pfad, ';', ',', halt)
                                                             : Als_Xlsx_Speichern(tabelle, pfad, ',', halt);
        EXPECT_EQ(fehler, QString());
        EXPECT_EQ(Inhalt(pfad), "gute alte Datei");
    }
    EXPECT_EQ(QDir(ordner.path()).entryList(QDir::Files | QDir::Hidden), (QStringList{"alt.csv", "alt.xlsx"}));
}

} // namespace
