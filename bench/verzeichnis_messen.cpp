// Measures the register window on a register file, with its yardsticks in
// the same run:
//   verzeichnis_messen fenster DATEI   from the start of the program until
//                                      every row is counted, and its peak
//                                      memory; progress reports a second;
//                                      sorting by QBW
//   verzeichnis_messen start DATEI     the program measured above
//   verzeichnis_messen csv DATEI       reading and rating a CSV register alone
//   verzeichnis_messen xlsx DATEI      reading a workbook into a rated table,
//                                      against a bare QXmlStreamReader pass
//                                      over its sheet and shared strings
//   verzeichnis_messen mappe CSV XLSX  writes a register as a workbook, the
//                                      input of the measure above
//   verzeichnis_messen bericht DATEI   the report of every row: counting its
//                                      pages (what the question before it
//                                      waits for) against saving the
//                                      register as CSV; writing it for two
//                                      seconds, how soon it stops when told,
//                                      and the peak memory beyond the
//                                      register's
// Prints one line of figures; times are the best of a few runs.

#include "dateien/Laden.h"
#include "dateien/Speichern.h"
#include "regional/Kerne.h"
#include "verzeichnis/Bericht.h"
#include "verzeichnis/Verzeichnisanwendung.h"
#include "verzeichnis/Verzeichnisfenster.h"

#include <quazip/quazip.h>
#include <quazip/quazipfile.h>

#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFutureWatcher>
#include <QProcess>
#include <QSignalSpy>
#include <QTableView>
#include <QXmlStreamReader>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <numeric>
#include <string_view>
#include <sys/resource.h>

namespace {

double Spitze_MB()
{
    rusage nutzung{};
    getrusage(RUSAGE_SELF, &nutzung);
    return static_cast<double>(nutzung.ru_maxrss) / 1024.0;
}

// What the process holds now.
double Jetzt_MB()
{
    QFile statm("/proc/self/statm");
    statm.open(QIODevice::ReadOnly);
    return statm.readAll().split(' ').value(1).toDouble() * 4096.0 / (1024.0 * 1024.0);
}

// qbw bewerten on the same file, the yardstick of opening it in the window.
double Qbw_ms(const QString& datei)
{
    QProcess qbw;
    qbw.setStandardOutputFile(QProcess::nullDevice());
    qbw.setStandardErrorFile(QProcess::nullDevice());
    QElapsedTimer uhr;
    uhr.start();
    qbw.start(QCoreApplication::applicationDirPath() + "/qbw", {"bewerten", datei});
    qbw.waitForFinished(-1);
    return static_cast<double>(uhr.nsecsElapsed()) / 1e6;
}

// The window as qbw-verzeichnis DATEI starts it; once every row is counted
// in the status bar it says so on its output with its peak memory, and
// leaves without tidying up.
int Start(char* programm, char* datei)
{
    char* argumente[] = {programm, datei, nullptr};
    return Verzeichnisanwendung(2, argumente, [](Verzeichnisfenster& fenster) {
        QObject::connect(&fenster, &Verzeichnisfenster::Geladen, [&fenster] {
            fenster.repaint(); // showing is part of it
            std::printf("%.0f\n", Spitze_MB());
            std::fflush(stdout);
            std::_Exit(0);
        });
    });
}

// Opening in the window, from the start of the program, against qbw
// bewerten on the same file; then sorting by QBW in a window of our own.
int Fenster(const QString& datei)
{
    double bestes_qbw = 1e9;
    double bester_start = 1e9;
    double spitze_mb = 0;
    for (int lauf = 0; lauf < 3; ++lauf) {
        bestes_qbw = std::min(bestes_qbw, Qbw_ms(datei));
        QProcess start;
        start.setStandardErrorFile(QProcess::nullDevice());
        QElapsedTimer uhr;
        uhr.start();
        start.start(QCoreApplication::applicationFilePath(), {"start", datei});
        if (!start.waitForReadyRead(120000))
            return 1;
        bester_start = std::min(bester_start, static_cast<double>(uhr.nsecsElapsed()) / 1e6);
        spitze_mb = std::max(spitze_mb, start.readAll().trimmed().toDouble());
        start.waitForFinished(-1);
    }

    double meldungen_je_sekunde = 0;
    double bestes_sortieren = 1e9;
    for (int lauf = 0; lauf < 3; ++lauf) {
        Verzeichnisfenster fenster(Dezimalzeichen(','));
        fenster.show();
        QApplication::processEvents();
        auto* beobachter = fenster.findChild<QFutureWatcher<Ladeergebnis>*>();
        QSignalSpy fortschritt(beobachter, &QFutureWatcher<Ladeergebnis>::progressValueChanged);
        QSignalSpy geladen(&fenster, &Verzeichnisfenster::Geladen);
        QElapsedTimer uhr;
        uhr.start();
        fenster.Oeffnen(datei);
        if (!geladen.wait(120000))
            return 1;
        const double laden = static_cast<double>(uhr.nsecsElapsed()) / 1e6;
        meldungen_je_sekunde = std::max(meldungen_je_sekunde, fortschritt.count() / (laden / 1000.0));

        auto* tabelle = fenster.findChild<QTableView*>("Tabelle");
        int qbw = -1;
        for (int spalte = tabelle->model()->columnCount() - 1; spalte >= 0 && qbw < 0; --spalte)
            if (tabelle->model()->headerData(spalte, Qt::Horizontal).toString() == "QBW")
                qbw = spalte;
        uhr.restart();
        tabelle->sortByColumn(qbw, Qt::DescendingOrder);
        QApplication::processEvents();
        bestes_sortieren = std::min(bestes_sortieren, static_cast<double>(uhr.nsecsElapsed()) / 1e6);
    }
    std::printf(
        "fenster: vom Programmstart bis alle Zeilen gezaehlt %.0f ms (qbw bewerten %.0f ms, %.2f×), "
        "hoechstens %.0f MB; %.1f Fortschrittsmeldungen/s, nach QBW sortieren %.0f ms\n",
        bester_start, bestes_qbw, bester_start / bestes_qbw, spitze_mb, meldungen_je_sekunde, bestes_sortieren);
    return 0;
}

// The yardstick: every token of the sheet and the shared strings, nothing
// kept.
qint64 Blosser_Durchgang(const QString& datei)
{
    QuaZip zip(datei);
    zip.open(QuaZip::mdUnzip);
    qint64 token = 0;
    for (const char* teil : {"xl/sharedStrings.xml", "xl/worksheets/sheet1.xml"}) {
        if (!zip.setCurrentFile(teil))
            continue;
        QuaZipFile datei_im_zip(&zip);
        datei_im_zip.open(QIODevice::ReadOnly);
        QXmlStreamReader xml(&datei_im_zip);
        while (!xml.atEnd()) {
            xml.readNext();
            ++token;
        }
    }
    return token;
}

// Reading and rating alone, without the window.
int Csv(const QString& datei)
{
    double bestes = 1e9;
    for (int lauf = 0; lauf < 3; ++lauf) {
        QElapsedTimer uhr;
        uhr.start();
        Leseauftrag auftrag;
        auftrag.pfad = datei;
        auftrag.anzeige = Dezimalzeichen(',');
        // On as many threads and in as much memory as the window.
        auftrag.plan = Abschnitte_Planen(Nutzbare_Kerne(), std::uint64_t{32} << 20);
        const Ladeergebnis ergebnis = Laden(auftrag);
        bestes = std::min(bestes, static_cast<double>(uhr.nsecsElapsed()) / 1e6);
        if (!ergebnis.tabelle)
            return 1;
    }
    std::printf("csv: lesen und bewerten ohne Fenster %.0f ms\n", bestes);
    return 0;
}

int Xlsx(const QString& datei)
{
    double bestes_lesen = 1e9;
    double bester_durchgang = 1e9;
    std::size_t zeilen = 0;
    for (int lauf = 0; lauf < 3; ++lauf) {
        QElapsedTimer uhr;
        uhr.start();
        volatile qint64 token = Blosser_Durchgang(datei);
        (void)token;
        bester_durchgang = std::min(bester_durchgang, static_cast<double>(uhr.nsecsElapsed()) / 1e6);

        uhr.restart();
        Leseauftrag auftrag;
        auftrag.pfad = datei;
        const Ladeergebnis ergebnis = Laden(auftrag);
        bestes_lesen = std::min(bestes_lesen, static_cast<double>(uhr.nsecsElapsed()) / 1e6);
        if (!ergebnis.tabelle)
            return 1;
        zeilen = (*ergebnis.tabelle)->Zeilen();
    }
    std::printf("xlsx, %zu Zeilen: lesen und bewerten %.0f ms, bloßer QXmlStreamReader-Durchgang %.0f ms (%.2f×)\n",
                zeilen, bestes_lesen, bester_durchgang, bestes_lesen / bester_durchgang);
    return 0;
}

int Mappe(const QString& csv, const QString& xlsx)
{
    Leseauftrag auftrag;
    auftrag.pfad = csv;
    auftrag.anzeige = Dezimalzeichen(',');
    const Ladeergebnis ergebnis = Laden(auftrag);
    return ergebnis.tabelle && Als_Xlsx_Speichern(**ergebnis.tabelle, xlsx, ',') ? 0 : 1;
}

// The report of every row, as the window writes it when asked to.
int Bericht_Messen(const QString& datei)
{
    Leseauftrag auftrag;
    auftrag.pfad = datei;
    auftrag.anzeige = Dezimalzeichen(',');
    Ladeergebnis ergebnis = Laden(auftrag);
    if (!ergebnis.tabelle)
        return 1;
    const Berichtsspalten spalten = Berichtsspalten_Finden((*ergebnis.tabelle)->Kopf());
    Bericht::Inhalt inhalt{
        std::move(*ergebnis.tabelle), "verzeichnis.csv", {}, {0, 1, 2}, Dezimalzeichen(','), {}, {}, spalten};
    inhalt.gezeigt.resize(inhalt.tabelle->Zeilen());
    std::iota(inhalt.gezeigt.begin(), inhalt.gezeigt.end(), std::size_t{0});
    const double geladen_mb = Jetzt_MB();
    double schreibend_mb = 0;
    const QString ziel = QDir::temp().filePath("qbw_bericht_messen");

    QElapsedTimer uhr;
    uhr.start();
    const int seiten = Bericht::Seiten(inhalt);
    const double zaehlen = static_cast<double>(uhr.nsecsElapsed()) / 1e6;
    uhr.restart();
    if (!Als_Csv_Speichern(*inhalt.tabelle, ziel + ".csv", ';', Dezimalzeichen(',')))
        return 1;
    const double csv = static_cast<double>(uhr.nsecsElapsed()) / 1e6;
    QFile::remove(ziel + ".csv");

    // Stopped after two seconds: how far it got, and how long stopping took.
    double anteil_bis_dahin = 0;
    QElapsedTimer gestoppt;
    uhr.restart();
    const Versuch<void> geschrieben = Bericht::Als_Pdf(inhalt, ziel + ".pdf", [&](double anteil) {
        if (uhr.elapsed() < 2000)
            return true;
        if (!gestoppt.isValid()) {
            anteil_bis_dahin = anteil;
            schreibend_mb = Jetzt_MB();
            gestoppt.start();
        }
        return false;
    });
    const double anhalten = gestoppt.isValid() ? static_cast<double>(gestoppt.nsecsElapsed()) / 1e6 : 0;
    if (!geschrieben || QFile::exists(ziel + ".pdf"))
        return 1;
    std::printf(
        "bericht, %zu Zeilen, %d Seiten: Seiten zaehlen %.0f ms (als CSV speichern %.0f ms, %.2f×); "
        "in 2 s %.0f Seiten geschrieben, angehalten nach %.1f ms; dann %.0f MB mehr als die %.0f MB mit dem "
        "Verzeichnis allein\n",
        inhalt.gezeigt.size(), seiten, zaehlen, csv, zaehlen / csv, anteil_bis_dahin / 0.9 * seiten, anhalten,
        schreibend_mb - geladen_mb, geladen_mb);
    return 0;
}

} // namespace

int main(int argc, char* argv[])
{
    // As the program starts: before any application object.
    if (argc == 3 && std::string_view(argv[1]) == "start")
        return Start(argv[0], argv[2]);
    QApplication anwendung(argc, argv);
    const QStringList argumente = QApplication::arguments();
    if (argumente.size() == 4 && argumente[1] == "mappe")
        return Mappe(argumente[2], argumente[3]);
    if (argumente.size() != 3)
        return 2;
    if (argumente[1] == "csv")
        return Csv(argumente[2]);
    if (argumente[1] == "bericht")
        return Bericht_Messen(argumente[2]);
    return argumente[1] == "xlsx" ? Xlsx(argumente[2]) : Fenster(argumente[2]);
}
