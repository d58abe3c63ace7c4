// The calculator's list of R-phrases: adding through the selection
// dialog, and how it ends; the warning for a phrase listed twice; deleting;
// the grid that grows with the list and shrinks with it.

#include "tests/ui/Einzelstoffprobe.h"
#include "ui/Anwendung.h"

// Drives the phrase list as a user would, through the dialog and the delete button, and compares
// what the list, the grid and the recorded messages show afterwards. Qt Test runs the private
// slots, and a slot ending in _data supplies the rows for the slot of the same name without that
// ending. Every case relies on starting with an empty list and no recorded messages. Phrases
// occupy the grid from row 1 on, so the grid needs one row more than the list has phrases.
class EinzelstoffListeTest : public Einzelstoffprobe {
    Q_OBJECT

    void Loeschen() { QTest::mouseClick(Control<QToolButton>("SpeedButton_R_Wert_Loeschen"), Qt::LeftButton); }

private slots:
    // The list's current row is the one delete removes: typing never moves it.
    void tippen_in_der_liste_bewegt_nichts()
    {
        for (int index : {28, 105, 11})
            Hinzufuegen(index);
        // Row 2 is neither the first row nor row 3, where adding the third phrase left the
        // selection, so a jump either way would show.
        Grid()->SetRow(2);
        Grid()->setFocus();
        QTest::keyClicks(Grid(), "R1");
        QCOMPARE(Grid()->Row(), 2);
    }

    void hinzufuegen_in_leere_liste()
    {
        Hinzufuegen(57);
        QCOMPARE(Liste(), QString("57"));
        QCOMPARE(Grid()->Cells(1, 1), QString("R39/23"));
        QCOMPARE(Grid()->Row(), 1);
        // One phrase takes an empty row, so the grid keeps its 9 rows.
        QCOMPARE(Grid()->RowCount(), 9);
    }

    void doppelter_satz_warnt()
    {
        Hinzufuegen(11);
        Hinzufuegen(52);
        Hinzufuegen(11);

        QCOMPARE(meldungen.size(), 1);
        QCOMPARE(meldungen[0].text, QString("R-Wert schon vorhanden"));
        QCOMPARE(meldungen[0].titel, QString("Warnung"));
        QCOMPARE(meldungen[0].symbol, QMessageBox::Warning);
        QCOMPARE(Liste(), QString("11,52"));
        // The refused duplicate leaves the last phrase current; the selection does not jump to row
        // 1, where 11 already stands.
        QCOMPARE(Grid()->Row(), 2);
    }

    // The close box hands back what the previous use of the dialog left.
    void abbrechen_und_schliessfeld_data()
    {
        QTest::addColumn<QString>("schritte");
        QTest::addColumn<QString>("liste");
        QTest::addColumn<int>("warnungen");

        QTest::newRow("Abbrechen") << "abbrechen"
                                   << "" << 0;
        QTest::newRow("Schliessfeld vor jeder Wahl") << "schliessen"
                                                     << "" << 0;
        // Cancelling replaces the remembered choice of 5, so the close box then acts as a cancel
        // and no warning comes.
        QTest::newRow("Schliessfeld nach Abbrechen") << "ok:5 abbrechen schliessen"
                                                     << "5" << 0;
        // The close box returns 5 again while it is still listed, which counts as a duplicate and
        // warns once.
        QTest::newRow("Schliessfeld wiederholt Wahl") << "ok:5 schliessen"
                                                      << "5" << 1;
        // With 5 deleted first, the same leftover choice is added again without a warning.
        QTest::newRow("Schliessfeld nach Loeschen") << "ok:5 loeschen schliessen"
                                                    << "5" << 0;
    }

    void abbrechen_und_schliessfeld()
    {
        QFETCH(QString, schritte);
        QFETCH(QString, liste);
        QFETCH(int, warnungen);

        for (const QString& schritt : schritte.split(' ')) {
            // A step is a way of ending the dialog with an optional index: "ok:5" picks 5 and
            // confirms, while "abbrechen" has no second section and so passes index 0.
            if (schritt == "loeschen")
                Loeschen();
            else
                Hinzufuegen(schritt.section(':', 1).toInt(), schritt.section(':', 0, 0));
        }
        QCOMPARE(Liste(), liste);
        QCOMPARE(meldungen.size(), warnungen);
    }

    void neunter_satz_vergroessert_das_raster()
    {
        // Eight phrases fill rows 1 to 8 of the 9-row grid; the ninth needs a tenth row.
        for (int index = 1; index <= 9; ++index)
            Hinzufuegen(index);
        QCOMPARE(Grid()->RowCount(), 10);
        QCOMPARE(Grid()->Row(), 9);
        QCOMPARE(Grid()->Cells(1, 9), QString("R 9"));
    }

    void alle_130_saetze()
    {
        for (int index = R_Satz_Anzahl; index >= 1; --index)
            Hinzufuegen(index);
        QCOMPARE(fenster->R_Wert_Anzahl(), R_Satz_Anzahl);
        QCOMPARE(Grid()->RowCount(), R_Satz_Anzahl + 1);
        QVERIFY(meldungen.isEmpty());
        // With every phrase listed, any further one is a duplicate: one message, and the count
        // stays.
        Hinzufuegen(66);
        QCOMPARE(meldungen.size(), 1);
        QCOMPARE(fenster->R_Wert_Anzahl(), R_Satz_Anzahl);

        Berechnen();
        for (const char* name : {"Label_BewBer_Bew_MAK", "Label_BewBer_Bew_WGK", "Label_BewBer_Bew_R"})
            QCOMPARE(Label(name), Lokal("7,00"));
        QCOMPARE(Control<TFnpNumericEdit>("FnpNumericEdit_Result")->text(), Lokal("100,0000"));
    }

    // Phrases 1..n are listed; row `zeile` is made current and deleted.
    void loeschen_data()
    {
        QTest::addColumn<int>("n");
        QTest::addColumn<int>("zeile");
        QTest::addColumn<QString>("liste");
        QTest::addColumn<int>("aktuell");
        QTest::addColumn<int>("zeilen");

        QTest::newRow("mittlere von drei") << 3 << 2 << "1,3" << 1 << 8;
        QTest::newRow("letzte von drei") << 3 << 3 << "1,2" << 2 << 8;
        QTest::newRow("erste von drei") << 3 << 1 << "2,3" << 1 << 8;
        // Unlike row 2 of three, which leaves row 1 current, row 2 of five stays current.
        QTest::newRow("weit vor dem Ende") << 5 << 2 << "1,3,4,5" << 2 << 8;
        QTest::newRow("erste von zwei") << 2 << 1 << "2" << 1 << 8;
        // Nine phrases have grown the grid to 10 rows; deleting the last gives back one row and
        // makes row 7 current, not row 8.
        QTest::newRow("neunte im Raster von 10") << 9 << 9 << "1,2,3,4,5,6,7,8" << 7 << 9;
        QTest::newRow("letzte, Liste fuellt Raster") << 8 << 8 << "1,2,3,4,5,6,7" << 6 << 8;
        QTest::newRow("einzige") << 1 << 1 << "" << 1 << 8;
        // Row 4 holds no phrase, so nothing is deleted and the grid keeps its size, but the
        // selection moves to the last phrase, row 2.
        QTest::newRow("leere Zeile gewaehlt") << 2 << 4 << "1,2" << 2 << 9;
        QTest::newRow("leere Liste") << 0 << 1 << "" << 1 << 9;
    }

    void loeschen()
    {
        QFETCH(int, n);
        QFETCH(int, zeile);
        QFETCH(QString, liste);
        QFETCH(int, aktuell);
        QFETCH(int, zeilen);

        for (int index = 1; index <= n; ++index)
            Hinzufuegen(index);
        // Adding leaves the last phrase current, so the row to delete must be set explicitly.
        Grid()->SetRow(zeile);
        QCOMPARE(Grid()->Row(), zeile);

        Loeschen();

        QCOMPARE(Liste(), liste);
        QCOMPARE(Grid()->Row(), aktuell);
        QCOMPARE(Grid()->RowCount(), zeilen);
    }

    void raster_schrumpft_nie_unter_6()
    {
        for (int index = 1; index <= 5; ++index)
            Hinzufuegen(index);
        // Row counts after each of the five deletions: from 9 the grid loses a row each time until
        // it reaches 6, then stays there while the list empties.
        const int erwartet[] = {8, 7, 6, 6, 6};
        for (int zeilen : erwartet) {
            Loeschen();
            QCOMPARE(Grid()->RowCount(), zeilen);
        }
        QCOMPARE(Liste(), QString());
        Loeschen();
        QCOMPARE(Grid()->RowCount(), 6);
        QCOMPARE(Grid()->Row(), 1);

        // Five phrases fit the shrunken grid of 6 rows; the sixth makes it grow to 7.
        for (int index = 1; index <= 6; ++index)
            Hinzufuegen(index);
        QCOMPARE(Grid()->RowCount(), 7);
        QCOMPARE(Liste(), QString("1,2,3,4,5,6"));
    }
};

// The moc include has to follow, because a Q_OBJECT class defined in a .cpp file gets its
// meta-object code that way.
QBW_UI_TEST_MAIN(EinzelstoffListeTest, Anwendung_Einrichten)
#include "test_einzelstoff_liste.moc"
