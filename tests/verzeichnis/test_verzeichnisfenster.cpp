// The register window as its user drives it: open, rate, sort, look at a
// row and its reasons, filter, save, and the messages when a file will not do.

#include "tests/dateien/Paket.h"
#include "tests/dateien/Registerdatei.h"
#include "verzeichnis/Verzeichnisfenster.h"
#include "verzeichnis/Verzeichnismodell.h"

#include "tests/ui/UiTest.h"
#include "verzeichnis/Verzeichnisanwendung.h"

#include <QCheckBox>
#include <QClipboard>
#include <QComboBox>
#include <QDropEvent>
#include <QElapsedTimer>
#include <QFileDialog>
#include <QFont>
#include <QHeaderView>
#include <QInputDialog>
#include <QLabel>
#include <QLineEdit>
#include <QListView>
#include <QMessageBox>
#include <QMimeData>
#include <QProcess>
#include <QPushButton>
#include <QRegularExpression>
#include <QScrollBar>
#include <QSettings>
#include <QSignalSpy>
#include <QTableView>
#include <QTableWidget>
#include <QTemporaryDir>
#include <QTextBrowser>
#include <QTimer>

#include <sys/stat.h>

#include <memory>

namespace {

const QString Beispiel = QBW_BEISPIEL;

} // namespace

class VerzeichnisfensterTest : public QObject {
    Q_OBJECT

    std::unique_ptr<Verzeichnisfenster> fenster;
    QTemporaryDir ordner;

    template <class T> T* Control(const char* name)
    {
        T* control = fenster->findChild<T*>(name);
        if (!control)
            qFatal("no control %s", name);
        return control;
    }
    QTableView* Tabelle() { return Control<QTableView>("Tabelle"); }
    QString Zaehler() { return Control<QLabel>("Zaehler")->text(); }

    int Spalte(const QString& name)
    {
        for (int spalte = Tabelle()->model()->columnCount() - 1; spalte >= 0; --spalte)
            if (Tabelle()->model()->headerData(spalte, Qt::Horizontal).toString() == name)
                return spalte;
        return -1;
    }

    QStringList Stoffe()
    {
        QStringList stoffe;
        for (int zeile = 0; zeile < Tabelle()->model()->rowCount(); ++zeile)
            stoffe << Tabelle()->model()->index(zeile, 0).data().toString();
        return stoffe;
    }

    bool Oeffnen(const QString& pfad)
    {
        QSignalSpy geladen(fenster.get(), &Verzeichnisfenster::Geladen);
        fenster->Oeffnen(pfad);
        return geladen.wait(60000);
    }

    bool Speichern(const QString& pfad)
    {
        QSignalSpy gespeichert(fenster.get(), &Verzeichnisfenster::Gespeichert);
        fenster->Speichern(pfad);
        return gespeichert.wait(60000);
    }

    // The text of the message box the window shows, which is then closed.
    QString Meldung()
    {
        auto* box = fenster->findChild<QMessageBox*>();
        if (!box)
            return {};
        const QString text = box->text();
        box->close();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        return text;
    }

    // Answers the next question the window asks.
    void Antworten(QMessageBox::StandardButton antwort, QString* frage = nullptr)
    {
        QTimer::singleShot(0, this, [antwort, frage] {
            auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
            if (!box)
                return;
            if (frage)
                *frage = box->text();
            box->button(antwort)->click();
        });
    }

    // Handles the next modal window of that kind once it is up; a window that
    // never comes leaves nothing behind for the next test.
    template <class T> void Sobald(std::function<void(T*)> handeln)
    {
        auto* warten = new QTimer(fenster.get());
        connect(warten, &QTimer::timeout, this, [warten, handeln] {
            if (auto* fenster = qobject_cast<T*>(QApplication::activeModalWidget())) {
                warten->deleteLater();
                warten->stop();
                handeln(fenster);
            }
        });
        warten->start(20);
    }

    // What qbw bewerten --begruendung writes for a register, with the
    // separators the window saves with.
    static QByteArray Qbw(const QString& pfad)
    {
        Registeroptionen optionen;
        optionen.regel.zeichen = Regionales_Dezimalzeichen();
        optionen.ausgabe = Regionales_Dezimalzeichen();
        optionen.begruendung = true;
        return Qbw_Ausgabe(pfad, optionen);
    }

private slots:
    void init()
    {
        // Each test starts as on a machine that never ran the window.
        QSettings("QBW-Rechner", "QBW-Verzeichnis").clear();
        fenster = std::make_unique<Verzeichnisfenster>(Regionales_Dezimalzeichen());
        fenster->show();
        QApplication::setActiveWindow(fenster.get());
        QVERIFY(QTest::qWaitForWindowExposed(fenster.get()));
    }

    void cleanup() { fenster.reset(); }

    void leer_beim_start()
    {
        QCOMPARE(fenster->windowTitle(), QString("QBW-Verzeichnis[*]"));
        QVERIFY(!fenster->isWindowModified());
        QCOMPARE(Zaehler(), QString("Kein Verzeichnis geöffnet"));
        QVERIFY(!Control<QTextBrowser>("Detail")->placeholderText().isEmpty());
    }

    void oeffnen_bewerten_sortieren_erklaeren()
    {
        QVERIFY(Oeffnen(Beispiel));
        QCOMPARE(fenster->windowTitle(), QString("Beispiel-Einstufungen-ungeprueft.csv[*] – QBW-Verzeichnis"));
        QCOMPARE(Zaehler(), QString("32 Stoffe, 31 bewertet, 1 mit Fehlern"));
        QCOMPARE(Tabelle()->model()->columnCount(), 11);

        // Highest QBW first; the row that could not be rated last.
        const int qbw = Spalte("QBW");
        Tabelle()->sortByColumn(qbw, Qt::DescendingOrder);
        QCOMPARE(Stoffe().mid(0, 3), QStringList({"Kaliumdichromat", "Benzol", "Nickelsulfat"}));
        QCOMPARE(Stoffe().last(), QString("Kohlenmonoxid"));
        QCOMPARE(Tabelle()->model()->index(0, qbw).data().toString(), Lokal("100,0000"));
        QVERIFY(Tabelle()->model()->index(31, qbw).data(Qt::ToolTipRole).toString().contains("ppm"));

        // The selected row, explained.
        Tabelle()->setCurrentIndex(Tabelle()->model()->index(Stoffe().indexOf("Dichlormethan"), 0));
        const QString detail = Control<QTextBrowser>("Detail")->toPlainText();
        QVERIFY2(detail.contains(Lokal("QBW: 16,7283")), qPrintable(detail));
        QVERIFY(detail.contains(Lokal("MAK-Wert 260 mg/m³: log10(10000 / 260) = 1,59")));
        QVERIFY(detail.contains(Lokal("EU-Klasse 3 ersetzt 1,59 durch 6,00")));
        QVERIFY(detail.contains(Lokal("QBW = 100 · (e^6,00 + e^5,00 + e^0,00 − 3) / (3 · e^7 − 3) = 16,7283")));
        Tabelle()->setCurrentIndex(Tabelle()->model()->index(31, 0));
        QVERIFY(Control<QTextBrowser>("Detail")->toPlainText().contains("Nicht bewertet: MAK-Wert '30 ppm'"));
    }

    // qbw-verzeichnis DATEI: the register is read while the window is made,
    // and shown as one opened later would be; one that cannot be read says
    // why.
    void datei_beim_start()
    {
        fenster = std::make_unique<Verzeichnisfenster>(
            Verzeichnisfenster::Vorab_Laden(Beispiel, Regionales_Dezimalzeichen()));
        QSignalSpy geladen(fenster.get(), &Verzeichnisfenster::Geladen);
        fenster->show();
        // Busy until the event loop hands the window the result.
        QVERIFY(Control<QWidget>("Abbrechen")->isVisible());
        QVERIFY(geladen.wait(60000));
        QCOMPARE(fenster->windowTitle(), QString("Beispiel-Einstufungen-ungeprueft.csv[*] – QBW-Verzeichnis"));
        QCOMPARE(Zaehler(), QString("32 Stoffe, 31 bewertet, 1 mit Fehlern"));
        QVERIFY(!Control<QWidget>("Abbrechen")->isVisible());

        fenster = std::make_unique<Verzeichnisfenster>(
            Verzeichnisfenster::Vorab_Laden(ordner.filePath("fehlt.csv"), Regionales_Dezimalzeichen()));
        QSignalSpy fehlgeschlagen(fenster.get(), &Verzeichnisfenster::Geladen);
        fenster->show();
        QVERIFY(fehlgeschlagen.wait(60000));
        QVERIFY2(Meldung().contains("fehlt.csv"), "no message naming the file");
        QCOMPARE(Zaehler(), QString("Kein Verzeichnis geöffnet"));
    }

    void suchen_und_nur_fehler()
    {
        QVERIFY(Oeffnen(Beispiel));
        Control<QLineEdit>("Suchfeld")->setFocus();
        QTest::keyClicks(Control<QLineEdit>("Suchfeld"), "BENZ");
        QCOMPARE(Stoffe().size(), 32); // the filter waits for a pause in typing
        QTRY_COMPARE(Stoffe(), QStringList{"Benzol"});
        QVERIFY(Zaehler().endsWith("· 1 angezeigt"));
        Control<QLineEdit>("Suchfeld")->clear();
        QTRY_COMPARE(Stoffe().size(), 32);

        Control<QCheckBox>("Nur_Fehler")->click();
        QCOMPARE(Stoffe(), QStringList{"Kohlenmonoxid"});
        QVERIFY(Tabelle()->model()->index(0, 0).data(Qt::ToolTipRole).toString().startsWith("MAK-Wert '30 ppm'"));
    }

    // Saved as CSV it is what qbw bewerten writes; saved as Excel and opened
    // again it rates the same.
    void speichern_und_wieder_oeffnen()
    {
        QVERIFY(Oeffnen(Beispiel));
        const QString csv = ordner.filePath("bewertet.csv");
        QVERIFY(Speichern(csv));
        QCOMPARE(Meldung(), QString());
        QCOMPARE(Inhalt(csv), "\xEF\xBB\xBF" + Qbw(Beispiel));

        const int qbw = Spalte("QBW");
        Tabelle()->sortByColumn(qbw, Qt::DescendingOrder);
        QStringList vorher;
        for (int zeile = 0; zeile < 32; ++zeile)
            vorher << Stoffe()[zeile] + " " + Tabelle()->model()->index(zeile, qbw).data().toString();

        const QString xlsx = ordner.filePath("bewertet.xlsx");
        QVERIFY(Speichern(xlsx));
        QCOMPARE(Meldung(), QString());
        QVERIFY(Oeffnen(xlsx));
        QCOMPARE(Zaehler(), QString("32 Stoffe, 31 bewertet, 1 mit Fehlern"));
        const int qbw_neu = Spalte("QBW");
        QCOMPARE(qbw_neu, qbw); // the saved results are replaced, not repeated
        QCOMPARE(Tabelle()->model()->columnCount(), 11);
        Tabelle()->sortByColumn(qbw_neu, Qt::DescendingOrder);
        QStringList nachher;
        for (int zeile = 0; zeile < 32; ++zeile)
            nachher << Stoffe()[zeile] + " " + Tabelle()->model()->index(zeile, qbw_neu).data().toString();
        QCOMPARE(nachher, vorher);
    }

    void nie_ungefragt_ueber_die_geoeffnete_datei()
    {
        const QString pfad = ordner.filePath("verzeichnis.csv");
        QFile::copy(Beispiel, pfad);
        QVERIFY(Oeffnen(pfad));
        QString frage;
        Antworten(QMessageBox::No, &frage);
        fenster->Speichern(pfad);
        QVERIFY(frage.contains("ist das geöffnete Verzeichnis"));
        QCOMPARE(Inhalt(pfad), Inhalt(Beispiel));
    }

    void speichern_scheitert_mit_meldung()
    {
        QVERIFY(Oeffnen(Beispiel));
        QVERIFY(Speichern(ordner.filePath("fehlt/bewertet.csv")));
        QVERIFY(Meldung().startsWith("Die Datei „bewertet.csv“ konnte nicht gespeichert werden"));
    }

    // A file that will not do gives one message, and the view keeps what it
    // showed.
    void dateien_die_nicht_gehen_data()
    {
        QTest::addColumn<QByteArray>("inhalt");
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("meldung");
        QTest::newRow("Spalte fehlt") << QByteArray("Stoff;MAK;EU;WGK\nA;1;0;0\n") << "a.csv"
                                      << "Die Kopfzeile hat keine Spalte R-Sätze";
        QTest::newRow("H-Sätze") << QByteArray("Stoff;MAK;EU;WGK;H-Sätze\nA;1;0;0;H225\n") << "h.csv"
                                 << "Das Verzeichnis hat H-Sätze (CLP) statt R-Sätzen";
        QTest::newRow("beschädigtes xlsx") << QByteArray("PK\x03\x04", 4) + " und dann nichts"
                                           << "b.xlsx"
                                           << "Die Datei ist keine Excel-Arbeitsmappe (.xlsx) oder beschädigt";
        QTest::newRow("Verzeichnis") << QByteArray() << ""
                                     << "kann nicht gelesen werden";
    }

    void dateien_die_nicht_gehen()
    {
        QFETCH(QByteArray, inhalt);
        QFETCH(QString, name);
        QFETCH(QString, meldung);
        QVERIFY(Oeffnen(Beispiel));
        const QString pfad = name.isEmpty() ? ordner.path() : ordner.filePath(name);
        if (!name.isEmpty())
            Schreiben(pfad, inhalt);
        QVERIFY(Oeffnen(pfad));
        const QString text = Meldung();
        QVERIFY2(text.contains(meldung), qPrintable(text));
        QCOMPARE(Zaehler(), QString("32 Stoffe, 31 bewertet, 1 mit Fehlern"));
        QVERIFY(fenster->windowTitle().startsWith("Beispiel-Einstufungen-ungeprueft.csv"));
    }

    // "1.200" is 1200 in a comma register and 1.2 in a point register; the
    // register is read again when the user switches.
    void dezimaltrennzeichen_umschalten()
    {
        QVERIFY(Oeffnen(Beispiel));
        auto* dezimal = Control<QComboBox>("Dezimaltrennzeichen");
        QCOMPARE(dezimal->currentText(), QString("Komma"));
        QSignalSpy geladen(fenster.get(), &Verzeichnisfenster::Geladen);
        dezimal->setCurrentIndex(1);
        emit dezimal->activated(1);
        QVERIFY(geladen.wait(10000));
        QCOMPARE(dezimal->currentText(), QString("Punkt"));
        // 2,5 0,37 0,1 2,6 0,71 7,7 0,02 are no numbers with a decimal point.
        QCOMPARE(Zaehler(), QString("32 Stoffe, 24 bewertet, 8 mit Fehlern"));
        const int mak_text = Spalte("MAK-Norm");
        const int aceton = Stoffe().indexOf("Aceton");
        QCOMPARE(Tabelle()->model()->index(aceton, mak_text).data().toString(), Lokal("3,92"));
    }

    void datei_ablegen()
    {
        QMimeData daten;
        daten.setUrls({QUrl::fromLocalFile(Beispiel)});
        QDragEnterEvent hinein(QPoint(50, 50), Qt::CopyAction, &daten, Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(fenster.get(), &hinein);
        QVERIFY(hinein.isAccepted());
        QSignalSpy geladen(fenster.get(), &Verzeichnisfenster::Geladen);
        QDropEvent ablegen(QPointF(50, 50), Qt::CopyAction, &daten, Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(fenster.get(), &ablegen);
        QVERIFY(geladen.wait(10000));
        QCOMPARE(Zaehler(), QString("32 Stoffe, 31 bewertet, 1 mit Fehlern"));
    }

    // Copied rows: a head line with the file and the time, the columns'
    // names, then the rows, the columns as shown, each number in its cell.
    void zeilen_kopieren()
    {
        QVERIFY(Oeffnen(Beispiel));
        Tabelle()->selectRow(1);
        Tabelle()->selectionModel()->select(Tabelle()->model()->index(2, 0),
                                            QItemSelectionModel::Select | QItemSelectionModel::Rows);
        fenster->findChild<QAction*>("Aktion_Kopieren")->trigger();
        const QStringList zeilen = QGuiApplication::clipboard()->text().split('\n', Qt::SkipEmptyParts);
        QCOMPARE(zeilen.size(), 4);
        QVERIFY2(QRegularExpression("^Beispiel-Einstufungen-ungeprueft.csv, \\d\\d\\.\\d\\d\\.\\d{4} \\d\\d:\\d\\d$")
                     .match(zeilen[0])
                     .hasMatch(),
                 qPrintable(zeilen[0]));
        QCOMPARE(zeilen[1].split('\t').mid(0, 3), QStringList({"Stoff", "QBW", "MAK-Norm"}));
        // In the order shown: the name, QBW and the scores, the other columns.
        QCOMPARE(zeilen[2].split('\t').mid(0, 7), QStringList({"Ethanol", Lokal("0,8705"), Lokal("1,42"), Lokal("3,00"),
                                                               Lokal("2,00"), "64-17-5", "380"}));
        QCOMPARE(zeilen[3].split('\t')[0], QString("Methanol"));
        QCOMPARE(zeilen[3].split('\t').size(), 11);
        QVERIFY(QGuiApplication::clipboard()->mimeData()->html().contains("<td>Methanol</td>"));
    }

    // Past what an Excel worksheet holds, the window says so and offers CSV.
    void zu_gross_fuer_excel()
    {
        QByteArray gross = "Stoff;MAK;EU;WGK;R-Sätze\n";
        for (int i = 0; i < 1048576; ++i)
            gross += "S;;;1;\n";
        const QString pfad = ordner.filePath("gross.csv");
        Schreiben(pfad, gross);
        QVERIFY(Oeffnen(pfad));
        QCOMPARE(Zaehler(), QString("1048576 Stoffe, 1048576 bewertet, 0 mit Fehlern"));

        QString frage;
        Antworten(QMessageBox::Yes, &frage);
        QVERIFY(Speichern(ordner.filePath("gross_bewertet.xlsx")));
        QVERIFY(frage.contains("ein Excel-Tabellenblatt fasst nur 1048575"));
        QVERIFY(!QFileInfo::exists(ordner.filePath("gross_bewertet.xlsx")));
        QCOMPARE(Inhalt(ordner.filePath("gross_bewertet.csv")).count('\n'), 1048577);
    }

    // A pipe or a device is refused at once, twice in a row, and the window
    // goes on as it was.
    void pipe_und_geraet()
    {
        QVERIFY(Oeffnen(Beispiel));
        const QString fifo = ordner.filePath("rohr");
        QCOMPARE(mkfifo(QFile::encodeName(fifo).constData(), 0600), 0);
        for (const QString& pfad : {fifo, QString("/dev/zero"), fifo}) {
            QElapsedTimer uhr;
            uhr.start();
            QVERIFY(Oeffnen(pfad));
            QVERIFY(uhr.elapsed() < 2000);
            QVERIFY(Meldung().contains("ist keine gewöhnliche Datei"));
        }
        QCOMPARE(Zaehler(), QString("32 Stoffe, 31 bewertet, 1 mit Fehlern"));
        QVERIFY(Oeffnen(Beispiel));
        QCOMPARE(Meldung(), QString());
    }

    // Closing while a large register loads gives the load up at once.
    void schliessen_waehrend_des_ladens()
    {
        QByteArray gross = "Stoff;MAK;EU;WGK;R-Sätze\n";
        for (int i = 0; i < 1000000; ++i)
            gross += "Stoff;12,5;3;2;R23,R51/53,R11,R36/38\n";
        const QString pfad = ordner.filePath("gross.csv");
        Schreiben(pfad, gross);
        fenster->Oeffnen(pfad);
        QTest::qWait(50);
        QElapsedTimer uhr;
        uhr.start();
        fenster->close();
        fenster.reset();
        QVERIFY2(uhr.elapsed() < 2000, qPrintable(QString::number(uhr.elapsed())));
    }

    // A name without its ending: the dialog adds it before it asks whether
    // to replace the file of that name.
    void speichern_ohne_endung_fragt()
    {
        QVERIFY(Oeffnen(Beispiel));
        Schreiben(ordner.filePath("ergebnis.xlsx"), "alt");
        QString frage;
        QString nein;
        Sobald<QFileDialog>([this](QFileDialog* dialog) {
            // As the user types it into the dialog.
            dialog->setDirectory(ordner.path());
            dialog->findChild<QLineEdit*>("fileNameEdit")->setText("ergebnis");
            QMetaObject::invokeMethod(dialog, "accept", Qt::QueuedConnection);
        });
        Sobald<QMessageBox>([&](QMessageBox* box) {
            frage = box->text();
            nein = box->button(QMessageBox::No)->text().remove('&');
            box->button(QMessageBox::No)->click();
            // Back in the dialog, which the user then leaves.
            Sobald<QFileDialog>([](QFileDialog* dialog) { dialog->reject(); });
        });
        fenster->findChild<QAction*>("Aktion_Speichern")->trigger();
        QVERIFY2(frage.contains("ergebnis.xlsx"), qPrintable(frage));
        QCOMPARE(nein, QString("Nein"));
        QCOMPARE(Inhalt(ordner.filePath("ergebnis.xlsx")), QByteArray("alt"));
    }

    // A workbook whose visible sheets hold no register: the window says so
    // and offers the sheets, hidden ones marked.
    void blatt_anbieten()
    {
        const QByteArray kopf =
            R"(<row><c t="inlineStr"><is><t>Stoff</t></is></c><c t="inlineStr"><is><t>MAK</t></is></c>)"
            R"(<c t="inlineStr"><is><t>EU</t></is></c><c t="inlineStr"><is><t>WGK</t></is></c>)"
            R"(<c t="inlineStr"><is><t>R-Sätze</t></is></c></row>)";
        Teile teile = Arbeitsmappe_Teile({{"Deckblatt", "worksheets/sheet1.xml"}, {"Alt", "worksheets/sheet2.xml"}},
                                         Gemeinsam("")) +
                      Teile{{"xl/worksheets/sheet1.xml", Blatt("")}, {"xl/worksheets/sheet2.xml", Blatt(kopf)}};
        teile[1].second.replace(R"(<sheet name="Alt")", R"(<sheet state="hidden" name="Alt")");
        const QString pfad = ordner.filePath("deckblatt.xlsx");
        Schreiben(pfad, Zip(teile));
        QStringList angeboten;
        QTimer::singleShot(0, this, [&angeboten] {
            auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
            if (box)
                box->close();
        });
        QSignalSpy geladen(fenster.get(), &Verzeichnisfenster::Geladen);
        QTimer::singleShot(100, this, [&angeboten] {
            auto* dialog = qobject_cast<QInputDialog*>(QApplication::activeModalWidget());
            if (!dialog)
                return;
            angeboten = dialog->comboBoxItems();
            dialog->setTextValue(angeboten.last());
            dialog->accept();
        });
        fenster->Oeffnen(pfad);
        QVERIFY(geladen.wait(10000));
        QTRY_COMPARE(angeboten, QStringList({"Deckblatt", "Alt (ausgeblendet)"}));
        QTRY_COMPARE(Zaehler(), QString("0 Stoffe, 0 bewertet, 0 mit Fehlern"));
        QCOMPARE(Control<QComboBox>("Tabellenblatt")->currentText(), QString("Alt (ausgeblendet)"));
    }

    // The opened workbook holds more than the register: saving over it would
    // lose the other sheets. It is never written over; the window says why
    // and offers another name.
    void arbeitsmappe_mit_weiteren_blaettern()
    {
        const QByteArray kopf =
            R"(<row><c t="inlineStr"><is><t>Stoff</t></is></c><c t="inlineStr"><is><t>MAK</t></is></c>)"
            R"(<c t="inlineStr"><is><t>EU</t></is></c><c t="inlineStr"><is><t>WGK</t></is></c>)"
            R"(<c t="inlineStr"><is><t>R-Sätze</t></is></c></row>)";
        const Teile teile = Arbeitsmappe_Teile({{"Verzeichnis", "worksheets/sheet1.xml"},
                                                {"Lager", "worksheets/sheet2.xml"},
                                                {"Notizen", "worksheets/sheet3.xml"}},
                                               Gemeinsam("")) +
                            Teile{{"xl/worksheets/sheet1.xml", Blatt(kopf)},
                                  {"xl/worksheets/sheet2.xml", Blatt("")},
                                  {"xl/worksheets/sheet3.xml", Blatt("")}};
        const QString pfad = ordner.filePath("drei.xlsx");
        const QByteArray vorher = Zip(teile);
        Schreiben(pfad, vorher);
        QVERIFY(Oeffnen(pfad));

        QString frage;
        Sobald<QMessageBox>([&frage](QMessageBox* box) {
            frage = box->text();
            box->button(QMessageBox::Cancel)->click();
        });
        fenster->Speichern(pfad);
        QVERIFY2(frage.contains("3 Tabellenblätter („Verzeichnis“, „Lager“, „Notizen“)"), qPrintable(frage));
        QVERIFY2(frage.contains("gingen die anderen Blätter verloren"), qPrintable(frage));
        QCOMPARE(Inhalt(pfad), vorher);

        Sobald<QMessageBox>([this](QMessageBox* box) {
            box->buttons().front()->click(); // another name
            Sobald<QFileDialog>([this](QFileDialog* dialog) {
                dialog->setDirectory(ordner.path());
                dialog->findChild<QLineEdit*>("fileNameEdit")->setText("neu.xlsx");
                QMetaObject::invokeMethod(dialog, "accept", Qt::QueuedConnection);
            });
        });
        QVERIFY(Speichern(pfad));
        QCOMPARE(Inhalt(pfad), vorher);
        QVERIFY(QFile::exists(ordner.filePath("neu.xlsx")));
    }

    // The row of a substance in the view, its index in a column.
    QModelIndex Zelle(const QString& stoff, const QString& spalte)
    {
        return Tabelle()->model()->index(Stoffe().indexOf(stoff), Spalte(spalte));
    }

    // A cell edited as the user does: F2, the text, Enter.
    void Tippen(const QModelIndex& zelle, const QString& text)
    {
        Tabelle()->setCurrentIndex(zelle);
        Tabelle()->setFocus();
        QTest::keyClick(Tabelle(), Qt::Key_F2);
        QWidget* editor = QApplication::focusWidget();
        QVERIFY(editor && editor != Tabelle());
        if (auto* auswahl = qobject_cast<QComboBox*>(editor)) {
            auswahl->setEditText(text);
        } else {
            auto* zeile = qobject_cast<QLineEdit*>(editor);
            QVERIFY(zeile);
            zeile->selectAll();
            QTest::keyClicks(zeile, text);
        }
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
        // The view puts the text in once the editor has seen the key.
        QTRY_VERIFY(Tabelle()->findChildren<QLineEdit*>().isEmpty() && Tabelle()->findChildren<QComboBox*>().isEmpty());
    }

    // A row that could not be rated, fixed where it is seen: it is rated at
    // once, marked as changed, and Strg+Z takes it back.
    void bearbeiten_und_rueckgaengig()
    {
        QVERIFY(Oeffnen(Beispiel));
        QVERIFY(Zelle("Kohlenmonoxid", "Fehler").data().toString().contains("ppm"));
        Tippen(Zelle("Kohlenmonoxid", "MAK [mg/m³]"), "35");
        QCOMPARE(Zelle("Kohlenmonoxid", "MAK [mg/m³]").data().toString(), QString("35"));
        QCOMPARE(Zelle("Kohlenmonoxid", "Fehler").data().toString(), QString());
        QVERIFY(!Zelle("Kohlenmonoxid", "QBW").data().toString().isEmpty());
        QCOMPARE(Zaehler(), QString("32 Stoffe, 32 bewertet, 0 mit Fehlern · 1 geändert"));
        QVERIFY(fenster->isWindowModified());
        QVERIFY(Zelle("Kohlenmonoxid", "MAK [mg/m³]").data(Qt::FontRole).value<QFont>().italic());
        QCOMPARE(Zelle("Kohlenmonoxid", "MAK [mg/m³]").data(Qt::ToolTipRole).toString(),
                 QString("Geändert; vorher: 30 ppm"));
        QVERIFY(Control<QTextBrowser>("Detail")->toPlainText().contains("QBW:"));

        QTest::keySequence(fenster.get(), QKeySequence::Undo);
        QCOMPARE(Zelle("Kohlenmonoxid", "MAK [mg/m³]").data().toString(), QString("30 ppm"));
        QVERIFY(Zelle("Kohlenmonoxid", "Fehler").data().toString().contains("ppm"));
        QCOMPARE(Zaehler(), QString("32 Stoffe, 31 bewertet, 1 mit Fehlern"));
        QVERIFY(!fenster->isWindowModified());
        QVERIFY(!Zelle("Kohlenmonoxid", "MAK [mg/m³]").data(Qt::FontRole).isValid());
        QTest::keySequence(fenster.get(), QKeySequence("Ctrl+Shift+Z"));
        QCOMPARE(Zelle("Kohlenmonoxid", "MAK [mg/m³]").data().toString(), QString("35"));

        // R-phrases in any form the rules read; a code the catalogue lacks
        // leaves the cell as typed, with its message.
        Tippen(Zelle("Ethanol", "R-Sätze"), "R45, R11");
        QVERIFY(Zelle("Ethanol", "QBW").data(Verzeichnismodell::Wertrolle).toDouble() > 30);
        Tippen(Zelle("Ethanol", "R-Sätze"), "R13");
        QCOMPARE(Zelle("Ethanol", "R-Sätze").data().toString(), QString("R13"));
        QCOMPARE(Zelle("Ethanol", "Fehler").data().toString(), QString("Unbekannter R-Satz: 'R13'"));
        // The EU class offers what the rules read, CLP categories among them.
        Tippen(Zelle("Ethanol", "EU-Klasse"), "Carc. 1B");
        Tippen(Zelle("Ethanol", "R-Sätze"), "R11");
        QVERIFY(Control<QTextBrowser>("Detail")->toPlainText().contains("Carc. 1B (CLP) = EU-Klasse 2"));
        QVERIFY(Control<QTextBrowser>("Detail")->toPlainText().contains("KMR"));
    }

    // Saved, the changes are in the file; nothing is asked on closing then.
    void bearbeitet_speichern_und_wieder_oeffnen()
    {
        QVERIFY(Oeffnen(Beispiel));
        Tippen(Zelle("Kohlenmonoxid", "MAK [mg/m³]"), "35");
        const QString pfad = ordner.filePath("bearbeitet.csv");
        QVERIFY(Speichern(pfad));
        QCOMPARE(Meldung(), QString());
        QVERIFY(!fenster->isWindowModified());
        QVERIFY(Oeffnen(pfad));
        QCOMPARE(Zelle("Kohlenmonoxid", "MAK [mg/m³]").data().toString(), QString("35"));
        QCOMPARE(Zaehler(), QString("32 Stoffe, 32 bewertet, 0 mit Fehlern"));
    }

    // A save writes the register as it was when the save began: while it
    // runs, Strg+Z and Strg+Umschalt+Z change nothing, and the window is
    // marked saved only where what it shows is what was written. Then the
    // keys work again.
    void rueckgaengig_waehrend_des_speicherns()
    {
        QByteArray text = "Stoff;MAK;EU;WGK;R-Sätze\n";
        for (int i = 0; i < 300000; ++i)
            text += "Stoff " + QByteArray::number(i) + ";12,5;3;2;R23,R51/53,R11,R36/38\n";
        const QString gross = ordner.filePath("gross.csv");
        Schreiben(gross, text);
        QVERIFY(Oeffnen(gross));
        Tippen(Tabelle()->model()->index(0, Spalte("MAK")), "99");
        const QString pfad = ordner.filePath("gespeichert.csv");
        QSignalSpy gespeichert(fenster.get(), &Verzeichnisfenster::Gespeichert);
        fenster->Speichern(pfad);
        QVERIFY(gespeichert.isEmpty());
        QTest::keyClick(fenster.get(), Qt::Key_Z, Qt::ControlModifier);
        QCOMPARE(Tabelle()->model()->index(0, Spalte("MAK")).data().toString(), QString("99"));
        QVERIFY(gespeichert.wait(60000));
        QVERIFY(!fenster->isWindowModified());
        QVERIFY(Inhalt(pfad).contains("\nStoff 0;99;3;2;"));

        QTest::keyClick(fenster.get(), Qt::Key_Z, Qt::ControlModifier);
        QCOMPARE(Tabelle()->model()->index(0, Spalte("MAK")).data().toString(), QString("12,5"));
        QVERIFY(fenster->isWindowModified());
        QTest::keyClick(fenster.get(), Qt::Key_Z, Qt::ControlModifier | Qt::ShiftModifier);
        QCOMPARE(Tabelle()->model()->index(0, Spalte("MAK")).data().toString(), QString("99"));
        QVERIFY(!fenster->isWindowModified());
    }

    // A cell takes a text of any length, pasted as users paste; a workbook,
    // whose cells hold less, is not written with it cut: CSV is offered.
    void lange_zellen()
    {
        QVERIFY(Oeffnen(Beispiel));
        const QString lang(100000, QChar(u'ä'));
        const QModelIndex zelle = Zelle("Ethanol", "CAS-Nr.");
        Tabelle()->setCurrentIndex(zelle);
        Tabelle()->setFocus();
        QTest::keyClick(Tabelle(), Qt::Key_F2);
        auto* editor = qobject_cast<QLineEdit*>(QApplication::focusWidget());
        QVERIFY(editor);
        editor->selectAll();
        QGuiApplication::clipboard()->setText(lang);
        QTest::keySequence(editor, QKeySequence::Paste);
        QTest::keyClick(editor, Qt::Key_Return);
        QTRY_COMPARE(Tabelle()->model()->index(zelle.row(), zelle.column()).data(Qt::EditRole).toString().size(),
                     lang.size());

        QString frage;
        Sobald<QMessageBox>([&frage](QMessageBox* box) {
            frage = box->text();
            box->button(QMessageBox::Yes)->click();
        });
        QVERIFY(Speichern(ordner.filePath("lang.xlsx")));
        QVERIFY2(frage.contains("Zeile 3 hat eine Zelle mit mehr als 32767 Zeichen"), qPrintable(frage));
        QVERIFY(!QFile::exists(ordner.filePath("lang.xlsx")));
        QVERIFY(Inhalt(ordner.filePath("lang.csv")).contains(lang.toUtf8()));
    }

    // The widths of a register's columns are kept in one write, of its first
    // columns only: fifty thousand of them close the window at once.
    void viele_spalten()
    {
        QByteArray kopf = "Stoff;MAK;EU;WGK;R-Sätze";
        QByteArray zeile = "X;12,5;0;1;R11";
        for (int i = 0; i < 50000; ++i) {
            kopf += ";S" + QByteArray::number(i);
            zeile += ";v";
        }
        const QString pfad = ordner.filePath("viel.csv");
        Schreiben(pfad, kopf + "\n" + zeile + "\n");
        QVERIFY(Oeffnen(pfad));
        QVERIFY(fenster->close());
        QSettings einstellungen("QBW-Rechner", "QBW-Verzeichnis");
        einstellungen.beginGroup("Spaltenbreiten");
        QCOMPARE(einstellungen.childKeys().size(), 200);
    }

    // Changes not saved are asked about before they would be lost.
    void ungespeichert_fragt()
    {
        QVERIFY(Oeffnen(Beispiel));
        Tippen(Zelle("Ethanol", "MAK [mg/m³]"), "400");
        QString frage;
        Antworten(QMessageBox::Cancel, &frage);
        QVERIFY(!fenster->close());
        QVERIFY(frage.contains("1 geänderte Zellen"));
        QVERIFY(fenster->isVisible());
        Antworten(QMessageBox::Cancel);
        fenster->Oeffnen(Beispiel);
        QCOMPARE(Zelle("Ethanol", "MAK [mg/m³]").data().toString(), QString("400"));
        Antworten(QMessageBox::Discard);
        fenster->close();
        QTRY_VERIFY(!fenster->isVisible());
    }

    // At the default size the ranking is in view: QBW right after the name,
    // the highest first at one click, the names still there when the table
    // is scrolled to its right end.
    void rangliste_auf_einen_blick()
    {
        // Lower than the register, so that it scrolls.
        fenster->resize(fenster->width(), 400);
        QVERIFY(Oeffnen(Beispiel));
        QHeaderView* kopf = Tabelle()->horizontalHeader();
        const int qbw = Spalte("QBW");
        QCOMPARE(kopf->visualIndex(qbw), 1);
        QVERIFY(kopf->sectionViewportPosition(qbw) + kopf->sectionSize(qbw) <= Tabelle()->viewport()->width());
        QTest::mouseClick(kopf->viewport(), Qt::LeftButton, {},
                          QPoint(kopf->sectionViewportPosition(qbw) + 5, kopf->height() / 2));
        QCOMPARE(kopf->sortIndicatorSection(), qbw);
        QCOMPARE(kopf->sortIndicatorOrder(), Qt::DescendingOrder);
        QCOMPARE(Stoffe().front(), QString("Kaliumdichromat"));
        // A text column still starts at A.
        const int cas = Spalte("CAS-Nr.");
        QTest::mouseClick(kopf->viewport(), Qt::LeftButton, {},
                          QPoint(kopf->sectionViewportPosition(cas) + 5, kopf->height() / 2));
        QCOMPARE(kopf->sortIndicatorOrder(), Qt::AscendingOrder);

        // The names stand over the first column: those of the rows in view,
        // wherever the table is scrolled to.
        auto* namen = Control<QListView>("Namen");
        Tabelle()->horizontalScrollBar()->setValue(Tabelle()->horizontalScrollBar()->maximum());
        QVERIFY(namen->isVisible());
        QCOMPARE(namen->width(), Tabelle()->columnWidth(0));
        QVERIFY(namen->geometry().left() < Tabelle()->verticalHeader()->width() + 5);
        const QStringList stoffe = Stoffe();
        const int hoehe = Tabelle()->rowHeight(0);
        Tabelle()->verticalScrollBar()->setValue(3 * hoehe + hoehe / 2);
        QCOMPARE(namen->indexAt(QPoint(5, 1)).data().toString(), stoffe[3]);
        QCOMPARE(namen->indexAt(QPoint(5, hoehe)).data().toString(), stoffe[4]);
        QCOMPARE(namen->mapTo(Tabelle(), namen->visualRect(namen->indexAt(QPoint(5, hoehe))).topLeft()).y(),
                 Tabelle()->viewport()->mapTo(Tabelle(), QPoint(0, Tabelle()->rowViewportPosition(4))).y());

        // A click on a name chooses its row, with Ctrl one more; a double
        // click edits the name where it stands.
        const auto name = [namen](const QString& stoff) {
            return namen->model()->match(namen->model()->index(0, 0), Qt::DisplayRole, stoff).value(0);
        };
        const auto mitte = [namen, name](const QString& stoff) { return namen->visualRect(name(stoff)).center(); };
        QTest::mouseClick(namen->viewport(), Qt::LeftButton, {}, mitte(stoffe[4]));
        QCOMPARE(Tabelle()->selectionModel()->selectedRows(), QModelIndexList{Tabelle()->model()->index(4, 0)});
        QTest::mouseClick(namen->viewport(), Qt::LeftButton, Qt::ControlModifier, mitte(stoffe[6]));
        QCOMPARE(Tabelle()->selectionModel()->selectedRows().size(), 2);
        QVERIFY(namen->selectionModel()->isSelected(name(stoffe[6])));
        QVERIFY(!namen->selectionModel()->isSelected(name(stoffe[5])));
        QTest::mouseDClick(namen->viewport(), Qt::LeftButton, {}, mitte(stoffe[4]));
        auto* editor = namen->findChild<QLineEdit*>();
        QVERIFY(editor);
        editor->setText("Umbenannt");
        QTest::keyClick(editor, Qt::Key_Return);
        QTRY_COMPARE(Tabelle()->model()->index(4, 0).data().toString(), QString("Umbenannt"));
        QCOMPARE(namen->indexAt(QPoint(5, hoehe)).data().toString(), QString("Umbenannt"));
    }

    // Carcinogenic, mutagenic or reprotoxic substances: by EU class or by
    // phrase, together with the search.
    void nur_kmr()
    {
        QVERIFY(Oeffnen(Beispiel));
        Control<QCheckBox>("Nur_KMR")->click();
        QStringList kmr = Stoffe();
        kmr.sort();
        QCOMPARE(kmr, QStringList({"Acrylnitril", "Anilin", "Benzol", "Dichlormethan", "Formaldehydlösung 37 %",
                                   "Kaliumdichromat", "Kohlenmonoxid", "Nickelsulfat", "Phenol", "Tetrachlorethylen",
                                   "Toluol", "Trichlorethylen", "Trichlormethan", "n-Hexan"}));
        Control<QLineEdit>("Suchfeld")->setText("R68");
        QTRY_COMPARE(Stoffe(), QStringList({"Phenol", "Anilin", "Nickelsulfat"}));
        Control<QCheckBox>("Nur_Fehler")->click();
        QCOMPARE(Stoffe(), QStringList());
    }

    // Rows chosen with Strg+click, in that order.
    void Waehlen(const QStringList& stoffe)
    {
        Tabelle()->clearSelection();
        for (const QString& stoff : stoffe)
            Tabelle()->selectionModel()->select(Tabelle()->model()->index(Stoffe().indexOf(stoff), 0),
                                                QItemSelectionModel::Select | QItemSelectionModel::Rows);
    }

    // The substance in use against its candidates: each axis with its sign,
    // the verdict in words, the rows that could not be rated named as such.
    void vergleichen()
    {
        QVERIFY(Oeffnen(Beispiel));
        Waehlen({"Benzol", "Toluol", "Kohlenmonoxid"});
        QTest::keySequence(fenster.get(), QKeySequence("Ctrl+K"));
        auto* vergleich = fenster->findChild<QDialog*>("Vergleichsfenster");
        QVERIFY(vergleich);
        auto* tabelle = vergleich->findChild<QTableWidget*>("Vergleichstabelle");
        QCOMPARE(tabelle->horizontalHeaderItem(0)->text(), QString("Stoff in Verwendung: Benzol"));
        QCOMPARE(tabelle->horizontalHeaderItem(1)->text(), QString("Ersatzstoff 1: Toluol"));
        QCOMPARE(tabelle->horizontalHeaderItem(2)->text(), QString("Ersatzstoff 2: Kohlenmonoxid"));
        const auto zeile = [tabelle](const QString& titel) {
            for (int z = 0; z < tabelle->rowCount(); ++z)
                if (tabelle->verticalHeaderItem(z)->text() == titel)
                    return z;
            return -1;
        };
        QCOMPARE(tabelle->item(zeile("QBW"), 0)->text(), Lokal("95,1841"));
        QCOMPARE(tabelle->item(zeile("QBW"), 1)->text(), Lokal("12,3399 ▼ niedriger"));
        QCOMPARE(tabelle->item(zeile("MAK-Achse"), 1)->text(), Lokal("5,16 ▼ niedriger"));
        QCOMPARE(tabelle->item(zeile("QBW"), 2)->text(), QString("nicht bewertet"));
        const QString urteile = vergleich->findChild<QLabel*>("Urteile")->text();
        QVERIFY2(
            urteile.contains(Lokal("Ersatzstoff 1 (Toluol): senkt QBW von 95,18 auf 12,34; auf keiner Achse höher")),
            qPrintable(urteile));
        QVERIFY(urteile.contains("Ersatzstoff 2 (Kohlenmonoxid): nicht bewertet, nicht verglichen"));

        // The other way round, a candidate worse on an axis is named so.
        Waehlen({"Toluol", "Benzol"});
        QTest::keySequence(fenster.get(), QKeySequence("Ctrl+K"));
        const QList<QDialog*> fenster_liste = fenster->findChildren<QDialog*>("Vergleichsfenster");
        QVERIFY(fenster_liste.last()->findChild<QLabel*>("Urteile")->text().contains(
            Lokal("Achtung: höher auf der MAK-Achse (7,00 statt 5,16)")));

        Waehlen({"Benzol"});
        QTest::keySequence(fenster.get(), QKeySequence("Ctrl+K"));
        QVERIFY(Meldung().startsWith("Bitte zwei bis vier Zeilen wählen"));
    }

    // The report as PDF: the ranking in the order shown, every page with its
    // number and the file's name.
    void bericht_als_pdf()
    {
        QVERIFY(Oeffnen(Beispiel));
        Tabelle()->sortByColumn(Spalte("QBW"), Qt::DescendingOrder);
        Waehlen({"Benzol"});
        const QString pdf = ordner.filePath("bericht.pdf");
        Sobald<QFileDialog>([this](QFileDialog* dialog) {
            dialog->setDirectory(ordner.path());
            dialog->findChild<QLineEdit*>("fileNameEdit")->setText("bericht");
            QMetaObject::invokeMethod(dialog, "accept", Qt::QueuedConnection);
        });
        QTest::keySequence(fenster.get(), QKeySequence("Ctrl+P"));
        QVERIFY(QFileInfo(pdf).size() > 1000);
        QCOMPARE(Inhalt(pdf).left(5), QByteArray("%PDF-"));
        QProcess pdftotext;
        pdftotext.start("pdftotext", {"-layout", pdf, "-"});
        if (!pdftotext.waitForFinished(10000) || pdftotext.exitStatus() != QProcess::NormalExit)
            QSKIP("pdftotext fehlt");
        const QString text = QString::fromUtf8(pdftotext.readAllStandardOutput());
        QVERIFY(text.contains("Rangliste"));
        QVERIFY(text.contains("Seite 1 von"));
        QVERIFY(text.contains("Beispiel-Einstufungen-ungeprueft.csv"));
        // The ranking as shown: every substance, the highest QBW first.
        qsizetype vorher = text.indexOf("Rangliste");
        for (const QString& stoff : Stoffe()) {
            const qsizetype stelle = text.indexOf(stoff, vorher);
            QVERIFY2(stelle > vorher, qPrintable(stoff));
            vorher = stelle;
        }
        QVERIFY(text.contains(Lokal("95,1841")));
        QVERIFY(text.contains("Ausgewählte Stoffe"));
    }
};

QBW_UI_TEST_MAIN(VerzeichnisfensterTest, Verzeichnisanwendung_Einrichten)
#include "test_verzeichnisfenster.moc"
