// The register window's written records as its user makes them: rows
// copied, substances compared, the report as PDF.

#include "tests/verzeichnis/Fensterprobe.h"
#include "verzeichnis/Bericht.h"
#include "verzeichnis/Seitensatz.h"
#include "verzeichnis/Verzeichnisanwendung.h"

#include <QCheckBox>
#include <QClipboard>
#include <QComboBox>
#include <QDialog>
#include <QDir>
#include <QLabel>
#include <QMimeData>
#include <QPlainTextEdit>
#include <QPrintDialog>
#include <QPrinter>
#include <QRegularExpression>
#include <QStatusBar>
#include <QTableWidget>
#include <QTextBrowser>
#include <QToolButton>

class BerichteTest : public Fensterprobe {
    Q_OBJECT

    QString Status() { return Control<QStatusBar>("Statusleiste")->currentMessage(); }

    // A register of `zeilen` rated rows.
    QString Langes_Verzeichnis(int zeilen)
    {
        QByteArray csv = "Stoff;MAK;EU;WGK;R-Sätze\n";
        for (int i = 0; i < zeilen; ++i)
            csv += "Stoff " + QByteArray::number(i) + ";" + QByteArray::number(1 + i % 500) + ";;" +
                   QByteArray::number(i % 4) + ";R" + QByteArray::number(20 + i % 5) + "\n";
        const QString pfad = ordner.filePath("lang.csv");
        Schreiben(pfad, csv);
        return pfad;
    }

    // Where a substance's row is in the table, in a column not under the
    // names that stay in view.
    QPoint Stelle(const QString& stoff) { return Tabelle()->visualRect(Zelle(stoff, "QBW")).center(); }

    void Klicken(const QString& stoff, Qt::KeyboardModifiers tasten = {})
    {
        QTest::mouseClick(Tabelle()->viewport(), Qt::LeftButton, tasten, Stelle(stoff));
    }

    // What Strg+K compares: the heads of the comparison's columns.
    QStringList Verglichen()
    {
        const int vorher = fenster->findChildren<QDialog*>("Vergleichsfenster").size();
        QTest::keySequence(fenster.get(), QKeySequence("Ctrl+K"));
        const QList<QDialog*> vergleiche = fenster->findChildren<QDialog*>("Vergleichsfenster");
        if (vergleiche.size() == vorher)
            return {Meldung()};
        auto* tabelle = vergleiche.last()->findChild<QTableWidget*>("Vergleichstabelle");
        QStringList koepfe;
        for (int spalte = 0; spalte < tabelle->columnCount(); ++spalte)
            koepfe << tabelle->horizontalHeaderItem(spalte)->text();
        vergleiche.last()->close();
        // A desktop gives the window back its keys; the test platform does not.
        fenster->activateWindow();
        if (!QTest::qWaitFor([this] { return QApplication::activeWindow() == fenster.get(); }))
            return {"the window did not become active"};
        return koepfe;
    }

private slots:
    // Copied rows: a head line with the file and the time, the columns'
    // names, then the rows, the columns as shown, each number in its cell.
    void zeilen_kopieren()
    {
        QVERIFY(Oeffnen(Beispiel));
        Tabelle()->selectRow(1);
        Tabelle()->selectionModel()->select(Tabelle()->model()->index(2, 0),
                                            QItemSelectionModel::Select | QItemSelectionModel::Rows);
        Tabelle()->setFocus();
        QTest::keySequence(Tabelle(), QKeySequence::Copy);
        const QStringList zeilen = QGuiApplication::clipboard()->text().split('\n', Qt::SkipEmptyParts);
        QCOMPARE(zeilen.size(), 4);
        QVERIFY2(QRegularExpression("^Beispiel-Einstufungen-ungeprueft.csv, \\d\\d\\.\\d\\d\\.\\d{4} \\d\\d:\\d\\d$")
                     .match(zeilen[0])
                     .hasMatch(),
                 qPrintable(zeilen[0]));
        QCOMPARE(zeilen[1].split('\t').mid(0, 3), QStringList({"Stoff", "QBW", "MAK-Norm"}));
        // In the order shown: the name, QBW, the scores and the data gaps,
        // the other columns.
        QCOMPARE(zeilen[2].split('\t').mid(0, 8), QStringList({"Ethanol", Lokal("0,8705"), Lokal("1,42"), Lokal("3,00"),
                                                               Lokal("2,00"), "", "64-17-5", "380"}));
        QCOMPARE(zeilen[3].split('\t')[0], QString("Methanol"));
        QCOMPARE(zeilen[3].split('\t').size(), 12);
        QVERIFY(QGuiApplication::clipboard()->mimeData()->html().contains("<td>Methanol</td>"));
    }

    // The substance in use against its candidates: each axis with its sign,
    // the verdict in words, the rows that could not be rated named as such.
    void vergleichen()
    {
        QVERIFY(Oeffnen(Beispiel));
        Waehlen({"Benzol", "Ethanol", "Kohlenmonoxid"});
        QTest::keySequence(fenster.get(), QKeySequence("Ctrl+K"));
        auto* vergleich = fenster->findChild<QDialog*>("Vergleichsfenster");
        QVERIFY(vergleich);
        auto* tabelle = vergleich->findChild<QTableWidget*>("Vergleichstabelle");
        QCOMPARE(tabelle->horizontalHeaderItem(0)->text(), QString("Stoff in Verwendung: Benzol"));
        QCOMPARE(tabelle->horizontalHeaderItem(1)->text(), QString("Ersatzstoff 1: Ethanol"));
        QCOMPARE(tabelle->horizontalHeaderItem(2)->text(), QString("Ersatzstoff 2: Kohlenmonoxid"));
        const auto zeile = [tabelle](const QString& titel) {
            for (int z = 0; z < tabelle->rowCount(); ++z)
                if (tabelle->verticalHeaderItem(z)->text() == titel)
                    return z;
            return -1;
        };
        QCOMPARE(tabelle->item(zeile("QBW"), 0)->text(), Lokal("95,1841"));
        QCOMPARE(tabelle->item(zeile("QBW"), 1)->text(), Lokal("0,8705 ▼ niedriger"));
        QCOMPARE(tabelle->item(zeile("MAK-Achse"), 1)->text(), Lokal("1,42 ▼ niedriger"));
        QCOMPARE(tabelle->item(zeile("QBW"), 2)->text(), QString("nicht bewertet"));
        const QString urteile = vergleich->findChild<QLabel*>("Urteile")->text();
        QVERIFY2(
            urteile.contains(Lokal("Ersatzstoff 1 (Ethanol): senkt QBW von 95,18 auf 0,87; auf keiner Achse höher")),
            qPrintable(urteile));
        QVERIFY2(urteile.contains("Ersatzstoff 2 (Kohlenmonoxid): Achtung: selbst KMR-Stoff (R61); ") &&
                     urteile.contains("; nicht bewertet, nicht verglichen"),
                 qPrintable(urteile));

        // The other way round, a candidate worse on an axis is named so.
        Waehlen({"Toluol", "Benzol"});
        QTest::keySequence(fenster.get(), QKeySequence("Ctrl+K"));
        const QList<QDialog*> fenster_liste = fenster->findChildren<QDialog*>("Vergleichsfenster");
        QVERIFY(fenster_liste.last()->findChild<QLabel*>("Urteile")->text().contains(
            Lokal("höher auf der MAK-Achse (7,00 statt 5,16)")));

        Waehlen({"Benzol"});
        QTest::keySequence(fenster.get(), QKeySequence("Ctrl+K"));
        QVERIFY(Meldung().startsWith("Bitte zwei bis vier Zeilen wählen"));
    }

    // The comparison takes the rows chosen in the view the user sees, in the
    // order chosen: a row a filter hid is no longer chosen, searches leave
    // nothing behind, rows are chosen by key too, and "Als Stoff in
    // Verwendung" names the substance in use.
    void vergleich_nach_filter_und_suche()
    {
        QVERIFY(Oeffnen(Beispiel));
        Klicken("Aceton");
        QTest::mouseClick(Control<QCheckBox>("Nur_KMR"), Qt::LeftButton, {}, QPoint(5, 5));
        QVERIFY(!Stoffe().contains("Aceton"));
        Klicken("Dichlormethan");
        Klicken("Tetrachlorethylen", Qt::ControlModifier);
        QCOMPARE(Verglichen(), QStringList({"Stoff in Verwendung: Dichlormethan", "Ersatzstoff 1: Tetrachlorethylen"}));

        for (const char* suche : {"chlor", "R40", "ethylen", ""}) {
            Control<QLineEdit>("Suchfeld")->clear();
            QTest::keyClicks(Control<QLineEdit>("Suchfeld"), suche);
            QTRY_COMPARE(Stoffe().contains("Trichlormethan"), QString(suche) != "ethylen");
        }
        Klicken("Trichlormethan");
        Klicken("Anilin", Qt::ControlModifier);
        Klicken("Trichlorethylen", Qt::ControlModifier);
        QCOMPARE(Verglichen(), QStringList({"Stoff in Verwendung: Trichlormethan", "Ersatzstoff 1: Anilin",
                                            "Ersatzstoff 2: Trichlorethylen"}));

        // By key: Strg+Pfeil moves, Strg+Leertaste chooses.
        Klicken("Benzol");
        QTest::keyClick(Tabelle(), Qt::Key_Down, Qt::ControlModifier);
        QTest::keyClick(Tabelle(), Qt::Key_Space, Qt::ControlModifier);
        const QString danach = Stoffe()[Stoffe().indexOf("Benzol") + 1];
        QCOMPARE(Verglichen(), QStringList({"Stoff in Verwendung: Benzol", "Ersatzstoff 1: " + danach}));

        // The second one chosen, right-clicked, made the substance in use from the menu by its keys.
        QTest::mouseClick(Tabelle()->viewport(), Qt::RightButton, {}, Stelle(danach));
        Im_Menue(Qt::Key_B, Qt::Key_A);
        QCOMPARE(Verglichen(), QStringList({"Stoff in Verwendung: " + danach, "Ersatzstoff 1: Benzol"}));
    }

    void panel_folgt_dem_filter_data()
    {
        QTest::addColumn<QString>("filter");
        QTest::addColumn<QString>("versteckt");
        QTest::addColumn<QString>("bleibt");
        QTest::newRow("nur KMR-Stoffe") << "Nur_KMR"
                                        << "Aceton"
                                        << "Benzol";
        QTest::newRow("nur Zeilen mit Fehlern") << "Nur_Fehler"
                                                << "Benzol"
                                                << "Kohlenmonoxid";
        QTest::newRow("Suche") << "Suchfeld"
                               << "Aceton"
                               << "Benzol";
    }

    // The panel beside the rows to compare shows a row the table shows: a
    // filter that hides the current row leaves it empty, one that keeps the
    // row keeps it there.
    void panel_folgt_dem_filter()
    {
        QFETCH(QString, filter);
        QFETCH(QString, versteckt);
        QFETCH(QString, bleibt);
        QVERIFY(Oeffnen(Beispiel));
        const auto filtern = [this, &filter](bool an) {
            if (filter != "Suchfeld") {
                QTest::mouseClick(Control<QCheckBox>(qPrintable(filter)), Qt::LeftButton, {}, QPoint(5, 5));
                return;
            }
            auto* suche = Control<QLineEdit>("Suchfeld");
            suche->setFocus();
            if (an) {
                QTest::keyClicks(suche, "Benzol");
            } else {
                suche->selectAll();
                QTest::keyClick(suche, Qt::Key_Backspace);
            }
        };
        const auto panel = [this] { return Control<QTextBrowser>("Detail")->toPlainText(); };

        Klicken(versteckt);
        QVERIFY(panel().startsWith(versteckt));
        filtern(true);
        QTRY_VERIFY(!Stoffe().contains(versteckt));
        QCOMPARE(panel(), QString());
        QVERIFY(Control<QTextBrowser>("Detail")->placeholderText().startsWith("Keine Zeile gewählt"));
        Klicken(bleibt);
        QVERIFY(panel().startsWith(bleibt));
        filtern(false);
        QTRY_VERIFY(Stoffe().contains(versteckt));
        QVERIFY(panel().startsWith(bleibt));
        filtern(true);
        QTRY_VERIFY(!Stoffe().contains(versteckt));
        QVERIFY(panel().startsWith(bleibt));
    }

    // A candidate that is itself KMR is flagged before its QBW, which is no
    // gain then; the comparison says for each whether it is one.
    void kmr_ersatzstoff()
    {
        QVERIFY(Oeffnen(Beispiel));
        Klicken("Aceton");
        Klicken("Toluol", Qt::ControlModifier);
        QTest::keySequence(fenster.get(), QKeySequence("Ctrl+K"));
        auto* vergleich = fenster->findChildren<QDialog*>("Vergleichsfenster").last();
        const QString urteile = vergleich->findChild<QLabel*>("Urteile")->text();
        QVERIFY2(urteile.contains("Ersatzstoff 1 (Toluol): Achtung: selbst KMR-Stoff (R63)"), qPrintable(urteile));
        QVERIFY2(!urteile.contains("senkt"), qPrintable(urteile));
        auto* tabelle = vergleich->findChild<QTableWidget*>("Vergleichstabelle");
        for (int z = 0; z < tabelle->rowCount(); ++z)
            if (tabelle->verticalHeaderItem(z)->text() == "KMR") {
                QCOMPARE(tabelle->item(z, 0)->text(), QString("nein"));
                QCOMPARE(tabelle->item(z, 1)->text(), QString("ja (R63)"));
                return;
            }
        QFAIL("no KMR row");
    }

    // The comparison as a record: the head, the edits not saved of the rows
    // compared, the user's decision (the candidate by name) with its
    // reasons, the next review and who is responsible; a blank for what was
    // not said.
    void vergleich_als_dokument()
    {
        QVERIFY(Oeffnen(Beispiel));
        Tippen(Zelle("Ethanol", "WGK"), "2");
        Tippen(Zelle("Aceton", "WGK"), "3");
        Waehlen({"Benzol", "Ethanol"});
        QTest::keySequence(fenster.get(), QKeySequence("Ctrl+K"));
        auto* vergleich = fenster->findChild<QDialog*>("Vergleichsfenster");
        QVERIFY(vergleich);
        auto* entscheidung = vergleich->findChild<QComboBox*>("Entscheidung");
        QCOMPARE(entscheidung->currentText(), QString("offen"));
        entscheidung->setFocus();
        QTest::keyClick(entscheidung, Qt::Key_Down);
        QCOMPARE(entscheidung->currentText(), QString("Ersatz durch Ethanol"));
        QTest::keyClicks(vergleich->findChild<QPlainTextEdit*>("Begruendung"), "Ethanol reicht zum Entfetten.");
        QTest::keyClicks(vergleich->findChild<QLineEdit*>("Naechste_Pruefung"), "12/2027");
        QTest::keyClicks(vergleich->findChild<QLineEdit*>("Verantwortlich"), "A. Beispiel");

        const QString pdf = ordner.filePath("vergleich.pdf");
        Angaben_Geben();
        Datei_Nennen("vergleich");
        QTest::mouseClick(vergleich->findChild<QPushButton*>("Als_Pdf"), Qt::LeftButton);
        QTRY_VERIFY(QFile::exists(pdf));
        const QString text = Pdf_Text(pdf);
        for (const char* teil :
             {"Betrieb: +Muster GmbH", "Abweichungen von der Datei", "3 +Ethanol +WGK +1 +2",
              "Stoff in Verwendung +Ersatzstoff 1", "Stoff +Benzol +Ethanol", "Entscheidung: Ersatz durch Ethanol",
              "Technische Eignung: ungeprüft", "Begründung: Ethanol reicht zum Entfetten\\.", "Schutzmaßnahmen: _+",
              "Nächste Prüfung: 12/2027", "Verantwortlich: A\\. Beispiel"})
            QVERIFY2(text.contains(QRegularExpression(teil)), teil);
        // Only the rows compared.
        QVERIFY(!text.contains("Aceton"));
    }

    // A name of ten thousand characters, as a register may hold by mistake:
    // the comparison holds every row and every substance, the name wrapped
    // in its column and run on over the pages it takes, the others' values
    // beside it; nothing blank, nothing cut.
    void vergleich_mit_langem_namen()
    {
        const QString lang(10000, 'X');
        const QString csv = ordner.filePath("vier.csv");
        Schreiben(csv,
                  "Stoff;MAK;EU;WGK;R-Sätze\nBenzol;3,25;1;3;R45 R11\n" + lang.toUtf8() +
                      ";1200;0;1;R11\nToluol;190;0;2;R11 R38 R48/20 R63 R65 R67\nAceton;1200;0;1;R11 R36 R66 R67\n");
        QVERIFY(Oeffnen(csv));
        // In the order of the file; the view shows the long name shortened.
        for (int zeile = 0; zeile < 4; ++zeile)
            Tabelle()->selectionModel()->select(Tabelle()->model()->index(zeile, 0),
                                                QItemSelectionModel::Select | QItemSelectionModel::Rows);
        QTest::keySequence(fenster.get(), QKeySequence("Ctrl+K"));
        auto* vergleich = fenster->findChild<QDialog*>("Vergleichsfenster");
        QVERIFY(vergleich);
        const QString pdf = ordner.filePath("vier_Vergleich.pdf");
        Angaben_Geben();
        Datei_Nennen("vier_Vergleich.pdf");
        QTest::mouseClick(vergleich->findChild<QPushButton*>("Als_Pdf"), Qt::LeftButton);
        QTRY_VERIFY(QFile::exists(pdf));
        const QString text = Pdf_Text(pdf);
        for (const char* teil :
             {"Stoff in Verwendung +Ersatzstoff 1 +Ersatzstoff 2 +Ersatzstoff 3", "Stoff +Benzol +X+ +Toluol +Aceton",
              "R-Sätze +R45 R11 +R11 +R11 R38 R48/20 R63 R65", "QBW +66,8610", "Ersatzstoff 2 \\(Toluol\\): Achtung",
              "Ersatzstoff 3 \\(Aceton\\)", "Datum, Unterschrift"})
            QVERIFY2(text.contains(QRegularExpression(teil)), teil);
        // The name whole, in the table and in its verdict.
        QVERIFY(text.count('X') >= 2 * lang.size());
        QVERIFY(text.contains("Seite 2 von"));
    }

    // One long name does not take the others' room: every MAK value, every
    // score and every code of the ranking stands in full, the name wrapped
    // beside them.
    void bericht_mit_langem_namen()
    {
        QByteArray csv = "Stoff;CAS;MAK;EU;WGK;R-Sätze\n";
        for (int i = 0; i < 40; ++i)
            csv += (i == 7 ? QByteArray("Langername ").repeated(900) : "Stoff " + QByteArray::number(i)) + ";" +
                   QByteArray::number(i) + "-00-0;0,00318;0;3;R36/37/38, R50/53, R51, R64, R21/22\n";
        Schreiben(ordner.filePath("breit.csv"), csv);
        QVERIFY(Oeffnen(ordner.filePath("breit.csv")));
        const QString pdf = ordner.filePath("breit_Bericht.pdf");
        Angaben_Geben();
        Datei_Nennen("breit_Bericht.pdf");
        QTest::keySequence(fenster.get(), QKeySequence("Ctrl+P"));
        QTRY_COMPARE_WITH_TIMEOUT(Status(), "Bericht gespeichert: " + pdf, 30000);
        const QString text = Pdf_Text(pdf);
        const QString rangliste = text.mid(text.indexOf("Rangliste"));
        for (const QString& ganz :
             {QString("0,00318"), QString("R36/37/38,"), QString("R50/53,"), QString("R21/22"), Lokal("56,4794")})
            QVERIFY2(rangliste.count(ganz) >= 40, qPrintable(ganz));
        QVERIFY(!rangliste.contains("…"));
        QCOMPARE(rangliste.count("Langername"), 900);
        QVERIFY(!text.contains("Fehler in voller Länge"));
    }

    // A record with nothing on it is none: refused, and no file.
    void leerer_bericht()
    {
        const QString pdf = ordner.filePath("leer.pdf");
        const Versuch<void> geschrieben = Bericht::Satz_Als_Pdf([](Seitensatz& satz) { satz.Absatz(" "); }, pdf, "x");
        QVERIFY(!geschrieben);
        QCOMPARE(QString::fromStdString(geschrieben.Meldung()),
                 QString("Die Datei „leer.pdf“ konnte nicht gespeichert werden: Der Bericht hätte keinen Inhalt; es "
                         "wurde keine Datei geschrieben."));
        QVERIFY(!QFile::exists(pdf));
    }

    // The report as PDF, a record to file: its head with the company, the
    // area and who made it, asked before the first report; the edits not
    // saved, with the file's value and the one rated; the ranking in the
    // order shown, names, CAS numbers and MAK values as the register writes
    // them, headings whole; every page with its number and the file's name.
    void bericht_als_pdf()
    {
        QVERIFY(Oeffnen(Beispiel));
        Tippen(Zelle("Kohlenmonoxid", "MAK [mg/m³]"), "35");
        Tabelle()->sortByColumn(Spalte("QBW"), Qt::DescendingOrder);
        Waehlen({"Benzol"});
        const QString pdf = ordner.filePath("bericht.pdf");
        Angaben_Geben();
        Datei_Nennen("bericht");
        QTest::keySequence(fenster.get(), QKeySequence("Ctrl+P"));
        QTRY_COMPARE_WITH_TIMEOUT(Status(), "Bericht gespeichert: " + pdf, 30000);
        QCOMPARE(Inhalt(pdf).left(5), QByteArray("%PDF-"));
        const QString text = Pdf_Text(pdf);
        for (const char* kopf : {"Betrieb: +Muster GmbH", "Arbeitsbereich: +Labor 2", "Erstellt von: +A. Beispiel",
                                 "Datum: +\\d\\d\\.\\d\\d\\.\\d{4}", "Seite 1 von"})
            QVERIFY2(text.contains(QRegularExpression(kopf)), kopf);
        QVERIFY(text.contains("Beispiel-Einstufungen-ungeprueft.csv"));
        const QString abweichungen = text.mid(text.indexOf("Abweichungen von der Datei"));
        QVERIFY(abweichungen.indexOf("Rangliste") > 0);
        QVERIFY(abweichungen.left(abweichungen.indexOf("Rangliste"))
                    .contains(QRegularExpression("33 +Kohlenmonoxid +MAK \\[mg/m³\\] +30 ppm +35")));
        // The ranking as shown: every substance, the highest QBW first.
        qsizetype vorher = text.indexOf("Rangliste");
        for (const QString& stoff : Stoffe()) {
            const qsizetype stelle = text.indexOf(stoff, vorher);
            QVERIFY2(stelle > vorher, qPrintable(stoff));
            vorher = stelle;
        }
        const QString rangliste = text.mid(text.indexOf("Rangliste"));
        for (const char* ganz : {"CAS-Nr.", "MAK [mg/m³]", "EU-Klasse", "R-Sätze", "71-43-2", "1.200", "0,02"})
            QVERIFY2(rangliste.contains(ganz), ganz);
        QVERIFY(text.contains(Lokal("95,1841")));
        // A chosen row's block in words, not in the method's notation.
        const QString block = text.mid(text.indexOf("Ausgewählte Stoffe"));
        QVERIFY2(block.contains("EU-Klasse 1") && !block.contains("/EU="), qPrintable(block.left(2000)));
    }

    // A report of thousands of rows is asked about first, with its pages;
    // while it is written the register cannot be edited, and "Abbrechen"
    // leaves no file.
    void langer_bericht()
    {
        QVERIFY(Oeffnen(Langes_Verzeichnis(5000)));
        QString frage;
        Antworten(QMessageBox::No, &frage);
        QTest::keySequence(fenster.get(), QKeySequence("Ctrl+P"));
        QVERIFY2(QRegularExpression("^Die Rangliste umfasst 5\\.000 Stoffe, der Bericht [1-9][0-9.]* Seiten")
                     .match(frage)
                     .hasMatch(),
                 qPrintable(frage));
        QVERIFY(!fenster->findChild<QFileDialog*>());

        // The offscreen platform gives the window back its focus only when told.
        QApplication::setActiveWindow(fenster.get());
        Antworten(QMessageBox::Yes);
        Angaben_Geben();
        Datei_Nennen("lang");
        QTest::keySequence(fenster.get(), QKeySequence("Ctrl+P"));
        const QModelIndex zelle = Tabelle()->model()->index(0, 0);
        QVERIFY(!(zelle.flags() & Qt::ItemIsEditable));
        QTest::mouseClick(Control<QToolButton>("Abbrechen"), Qt::LeftButton);
        QTRY_COMPARE(Status(), QString("Bericht abgebrochen."));
        QCOMPARE(QDir(ordner.path()).entryList({"*lang*"}, QDir::Files | QDir::Hidden), QStringList{"lang.csv"});
        QVERIFY(zelle.flags() & Qt::ItemIsEditable);
    }

    // Printed, the report runs onto the pages the printer was given; here a
    // PDF file stands in for the printer.
    void bericht_drucken()
    {
        QVERIFY(Oeffnen(Beispiel));
        const QString pdf = ordner.filePath("gedruckt.pdf");
        Angaben_Geben();
        Sobald<QPrintDialog>([pdf](QPrintDialog* dialog) {
            dialog->printer()->setOutputFormat(QPrinter::PdfFormat);
            dialog->printer()->setOutputFileName(pdf);
            dialog->done(QDialog::Accepted);
        });
        Im_Menue(Qt::Key_D, Qt::Key_D);
        QTRY_COMPARE_WITH_TIMEOUT(Status(), QString("Bericht gedruckt."), 30000);
        const QString text = Pdf_Text(pdf);
        QVERIFY(text.contains("Seite 1 von"));
        QVERIFY(text.contains("Kaliumdichromat"));
    }
};

QBW_UI_TEST_MAIN(BerichteTest, Verzeichnisanwendung_Einrichten)
#include "test_berichte.moc"
