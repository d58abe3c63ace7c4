// The register window as its user drives it: open, rate, sort, look at a
// row and its reasons, filter, save, and the messages when a file will not do.

#include "tests/verzeichnis/Fensterprobe.h"
#include "verzeichnis/Verzeichnisanwendung.h"

#include <QCheckBox>
#include <QClipboard>
#include <QDropEvent>
#include <QElapsedTimer>
#include <QFileDialog>
#include <QFont>
#include <QHeaderView>
#include <QInputDialog>
#include <QListView>
#include <QMimeData>
#include <QPushButton>
#include <QScrollBar>
#include <QTextBrowser>

#include <sys/stat.h>

class VerzeichnisfensterTest : public Fensterprobe {
    Q_OBJECT

private slots:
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
        QCOMPARE(Tabelle()->model()->columnCount(), 12);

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
        QCOMPARE(Tabelle()->model()->columnCount(), 12);
        Tabelle()->sortByColumn(qbw_neu, Qt::DescendingOrder);
        QStringList nachher;
        for (int zeile = 0; zeile < 32; ++zeile)
            nachher << Stoffe()[zeile] + " " + Tabelle()->model()->index(zeile, qbw_neu).data().toString();
        QCOMPARE(nachher, vorher);
    }

    // Opening a register remembers its folder and the widths of the one
    // before; what is remembered already is not written again, for every
    // write of the settings waits for the disk.
    void einstellungen_nur_wo_sie_sich_aendern()
    {
        // A line the settings do not read goes where they are written anew.
        QFile datei(QSettings("QBW-Rechner", "QBW-Verzeichnis").fileName());
        const auto unberuehrt = [&datei] {
            datei.open(QIODevice::ReadOnly);
            const bool da = datei.readAll().contains("; unberuehrt");
            datei.close();
            return da;
        };
        QVERIFY(Oeffnen(Beispiel));
        QVERIFY(Oeffnen(Beispiel));
        QVERIFY(datei.open(QIODevice::Append));
        datei.write("; unberuehrt\n");
        datei.close();
        QVERIFY(Oeffnen(Beispiel));
        QVERIFY(unberuehrt());

        const QString anderswo = ordner.filePath("kopie.csv");
        QVERIFY(QFile::copy(Beispiel, anderswo));
        QVERIFY(Oeffnen(anderswo));
        QVERIFY(!unberuehrt());
        QCOMPARE(QSettings("QBW-Rechner", "QBW-Verzeichnis").value("Ordner").toString(), ordner.path());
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
    // register is read again when the user switches. A row whose MAK value
    // has the other separator says how to switch back, as the window does.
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
        QCOMPARE(Zelle("Trichlormethan", "Fehler").data().toString(),
                 QString("MAK-Wert '2,5' passt nicht zum Dezimalpunkt des Verzeichnisses (mit Dezimalkomma: "
                         "Dezimaltrennzeichen „Komma“ wählen)"));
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

    // Past what an Excel worksheet holds, the window says so and offers CSV.
    void zu_gross_fuer_excel()
    {
        QByteArray gross = "Stoff;MAK;EU;WGK;R-Sätze\n";
        for (int i = 0; i < 1048576; ++i)
            gross += "S;;;1;\n";
        const QString pfad = ordner.filePath("gross.csv");
        Schreiben(pfad, gross);
        QVERIFY(Oeffnen(pfad));
        QCOMPARE(Zaehler(), QString("1048576 Stoffe, 1048576 bewertet, 0 mit Fehlern, 1048576 mit Datenlücken"));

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
        QTest::keySequence(fenster.get(), QKeySequence("Ctrl+S"));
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
        QTimer::singleShot(0, this, [] {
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
};

QBW_UI_TEST_MAIN(VerzeichnisfensterTest, Verzeichnisanwendung_Einrichten)
#include "test_verzeichnisfenster.moc"
