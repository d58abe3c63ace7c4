// The calculator window and its fields: how it opens, what the reset
// button brings back, the names a screen reader reads, the keys that
// close it, and what the MAK and TRK fields take.

#include "tests/ui/Einzelstoffprobe.h"
#include "ui/Anwendung.h"

#include <QAccessible>
#include <QComboBox>

// The opening state and the state after a reset go through the same check, so the two cannot drift
// apart unnoticed.
class EinzelstoffFensterTest : public Einzelstoffprobe {
    Q_OBJECT

    void PruefeGrundzustand(int zeilen)
    {
        // "-" means not yet calculated; a calculation without inputs writes 0,00 for the MAK score
        // instead.
        for (const char* name : {"Label_BewBer_MAK", "Label_BewBer_WGK", "Label_BewBer_R_Werte", "Label_BewBer_Bew_MAK",
                                 "Label_BewBer_Bew_WGK", "Label_BewBer_Bew_R"})
            QCOMPARE(Label(name), QString("-"));
        QCOMPARE(Control<QComboBox>("ComboBox_WGK")->currentIndex(), 0);
        QCOMPARE(Control<QComboBox>("ComboBox_EU")->currentIndex(), 0);
        QCOMPARE(Control<TFnpNumericEdit>("FnpNumericEdit_MAK")->text(), Lokal("0,000000"));
        QCOMPARE(Control<TFnpNumericEdit>("FnpNumericEdit_TRK")->text(), Lokal("0,000000"));
        QCOMPARE(Control<TFnpNumericEdit>("FnpNumericEdit_Result")->text(), Lokal("0,0000"));
        QCOMPARE(fenster->R_Wert_Anzahl(), 0);
        // With no phrases counted, Liste() also requires the code and index cells of each row
        // below the heading to be empty.
        QCOMPARE(Liste(), QString());
        QCOMPARE(Grid()->Cells(1, 0), QString("R-Wert"));
        QCOMPARE(Grid()->Row(), 1);
        // The row count is a parameter because a reset empties the grid but does not shrink it.
        QCOMPARE(Grid()->RowCount(), zeilen);
    }

private slots:
    void fenster_und_grundzustand()
    {
        // The trailing spaces are part of the expected title; QCOMPARE does not trim.
        QCOMPARE(fenster->windowTitle(), QString("QBW-Rechner der Nalvo      "));
        QCOMPARE(fenster->size(), QSize(577, 416));
        // Equal minimum and maximum sizes keep the user from resizing the window.
        QCOMPARE(fenster->minimumSize(), fenster->maximumSize());
        QVERIFY(!(fenster->windowFlags() & Qt::WindowMaximizeButtonHint));
        QVERIFY(fenster->windowFlags() & Qt::WindowMinimizeButtonHint);
        // QRect::right() is the last pixel inside the label, hence the + 1 to get the edge itself.
        QCOMPARE(Control<QLabel>("Label_BewBer_Bew_MAK")->geometry().right() + 1, 545);
        QCOMPARE(Control<QLabel>("Label_BewBer_MAK")->geometry().left(), 80);
        QCOMPARE(Control<QPushButton>("BitBtn_clear")->text(), QString("QBW zurücksetzen"));
        // Nine rows: the heading and eight for phrases.
        PruefeGrundzustand(9);
    }

    void namen_fuer_den_bildschirmleser_data()
    {
        QTest::addColumn<QString>("control");
        QTest::addColumn<QString>("name");
        QTest::newRow("R-Satz hinzufügen") << "SpeedButton_R_Wert_Neu"
                                           << "R-Satz hinzufügen";
        QTest::newRow("R-Satz löschen") << "SpeedButton_R_Wert_Loeschen"
                                        << "R-Satz löschen";
        QTest::newRow("MAK") << "FnpNumericEdit_MAK"
                             << "MAK";
        QTest::newRow("TRK") << "FnpNumericEdit_TRK"
                             << "TRK";
        QTest::newRow("Ergebnis") << "FnpNumericEdit_Result"
                                  << "Ergebnis";
        QTest::newRow("WGK") << "ComboBox_WGK"
                             << "WGK";
        QTest::newRow("EU") << "ComboBox_EU"
                            << "EU-Kanzerogenität";
        QTest::newRow("Liste") << "StringGrid_RWerte"
                               << "R-Sätze";
    }

    void namen_fuer_den_bildschirmleser()
    {
        QFETCH(QString, control);
        QFETCH(QString, name);
        // The temporary byte array lives until the end of this statement, so the pointer is valid
        // throughout the search.
        QWidget* widget = Control<QWidget>(control.toLatin1().constData());
        QAccessibleInterface* schnittstelle = QAccessible::queryAccessibleInterface(widget);
        QVERIFY(schnittstelle);
        if (qobject_cast<QComboBox*>(widget)) {
            // On Linux a drop-down list's name is its current item; it is
            // named by the label it is labelled by.
            const auto beschriftungen = schnittstelle->relations(QAccessible::Label);
            QCOMPARE(beschriftungen.size(), 1);
            QCOMPARE(beschriftungen.front().first->text(QAccessible::Name), name);
        } else {
            QCOMPARE(schnittstelle->text(QAccessible::Name), name);
        }
        // The cast is null for anything but the two tool buttons, whose tooltip must say the same
        // as their accessible name.
        if (auto* knopf = qobject_cast<QToolButton*>(widget))
            QCOMPARE(knopf->toolTip(), name);
    }

    void trk_hat_keinen_einfluss()
    {
        Berechnen();
        // The result without a TRK entry is the yardstick for the calculation below.
        const QString ohne = Control<TFnpNumericEdit>("FnpNumericEdit_Result")->text();
        auto* trk = Control<TFnpNumericEdit>("FnpNumericEdit_TRK");
        trk->setFocus();
        trk->selectAll();
        QTest::keyClicks(trk, "5");
        trk->setText("kein Wert"); // not even a number: it is never read
        Berechnen();
        QVERIFY(meldungen.isEmpty());
        QCOMPARE(Control<TFnpNumericEdit>("FnpNumericEdit_Result")->text(), ohne);
        QCOMPARE(Label("Label_BewBer_MAK"), QString("-"));
    }

    void zuruecksetzen_nach_berechnung()
    {
        MAK_Tippen("3");
        Control<QComboBox>("ComboBox_EU")->setCurrentIndex(2);
        Control<QComboBox>("ComboBox_WGK")->setCurrentIndex(1);
        // Ten phrases are more than the eight rows at opening can take, so the grid has to grow,
        // to 11 rows with the heading.
        for (int index = 1; index <= 10; ++index)
            Hinzufuegen(index);
        QCOMPARE(Grid()->RowCount(), 11);
        Berechnen();
        // These catalogue codes contain a space, "R 1", unlike R23 or R11.
        QVERIFY(Label("Label_BewBer_R_Werte").startsWith("R 1,R 2"));

        QTest::mouseClick(Control<QPushButton>("BitBtn_clear"), Qt::LeftButton);

        // All is back as at opening, except that the grid keeps its 11 rows.
        PruefeGrundzustand(11);
    }

    void unlesbarer_mak_zeigt_fehler_und_aendert_nichts()
    {
        // A first, valid calculation puts 0,00 in the panel. Only then can the checks below tell
        // an unchanged panel from one that was reset to "-".
        Berechnen();
        // setText() puts the text in directly, without going through key presses.
        Control<TFnpNumericEdit>("FnpNumericEdit_MAK")->setText("12x");
        Berechnen();

        // One message after two calculations: the first ran without any, and MeldungBestaetigen()
        // recorded and confirmed the second's.
        QCOMPARE(meldungen.size(), 1);
        QCOMPARE(meldungen[0].symbol, QMessageBox::Critical);
        QCOMPARE(meldungen[0].titel, QString("QBW-Rechner"));
        QCOMPARE(meldungen[0].text, QString("'12x' ist kein gültiger Gleitkommawert"));
        QCOMPARE(Label("Label_BewBer_MAK"), QString("-"));
        // Still the first calculation's score: the failed one neither overwrote nor cleared it.
        QCOMPARE(Label("Label_BewBer_Bew_MAK"), Lokal("0,00"));
        QVERIFY(fenster->isVisible());
    }

    void esc_schliesst_das_fenster()
    {
        fenster->activateWindow();
        // Activation is only requested above and may arrive later, so the test waits for it before
        // sending the key.
        QVERIFY(QTest::qWaitForWindowActive(fenster.get()));
        // The key goes to a drop-down list, not to the window, to show that Esc closes the window
        // from a child control too.
        QTest::keyClick(Control<QComboBox>("ComboBox_WGK"), Qt::Key_Escape);
        // Closing only hides the window here; the fixture owns it until cleanup(), so it can still
        // be asked.
        QVERIFY(!fenster->isVisible());
    }
};

// Einrichten runs after QApplication exists and before the test object does, so each window is
// built in a fully set up application.
QBW_UI_TEST_MAIN(EinzelstoffFensterTest, Anwendung_Einrichten)
#include "test_einzelstoff_fenster.moc"
