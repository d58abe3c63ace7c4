/*
 * Operates TForm_R_Wert_Wahl by mouse, keyboard and scroll bar and checks the highlighted row, the
 * description shown for it and the result in Auswahl_Index(). init() builds a new dialog for each
 * test and cleanup() destroys it, so state carries over only between showings within one test.
 * Tests about the result or about reopening run the dialog modally through Modal(); those about
 * moving and searching just show it. Grid rows count from 1 below the header row 0, and the same
 * number indexes R_Saetze and is the result of a choice.
 */
#include "catalogue/Data_Unit.h"
#include "tests/ui/UiTest.h"
#include "ui/Anwendung.h"
#include "ui/R_Wert_Wahl_Inet.h"
#include "ui/StringGrid.h"

#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QScrollBar>
#include <QTimer>

#include <functional>
#include <memory>

namespace {

// Builds the expected text from the catalogue with an explicit length, so it does not rely on a
// terminating zero. The index is not checked, so callers must keep to rows that exist.
QString Beschreibung(int index)
{
    return QString::fromUtf8(R_Saetze[index].Beschreibung.data(),
                             static_cast<qsizetype>(R_Saetze[index].Beschreibung.size()));
}

// The point in the middle of a data row, in the grid's viewport.
QPoint Zeilenmitte(TStringGrid* grid, int row)
{
    // The model counts data rows from 0 and the grid from 1, the header being 0: grid row 4 is
    // model row 3.
    return grid->visualRect(grid->model()->index(row - 1, 0)).center();
}

// The last row that the grid shows whole.
int LetzteGanzSichtbareZeile(TStringGrid* grid)
{
    // Starts at the top row and moves on while the following row fits. model()->index(row, 0) is
    // already that following row, because the model counts one less. bottom() is the last pixel
    // inside the rectangle: in a viewport 200 pixels high, a row ending at 199 counts as whole and
    // one ending at 200 does not.
    int row = grid->TopRow();
    while (row + 1 < grid->RowCount() &&
           grid->visualRect(grid->model()->index(row, 0)).bottom() < grid->viewport()->height())
        ++row;
    return row;
}

} // namespace

class RWertWahlTest : public QObject {
    Q_OBJECT

    std::unique_ptr<TForm_R_Wert_Wahl> dialog;
    // Owned by the dialog and fetched again in init(); it dangles once cleanup() has destroyed the
    // dialog.
    TStringGrid* grid = nullptr;

    // Finds a child of the dialog by object name and aborts the run with that name if there is
    // none, which is easier to trace than a null pointer used later.
    template <class T> T* Control(const char* name)
    {
        T* control = dialog->findChild<T*>(name);
        if (!control)
            qFatal("no control %s", name);
        return control;
    }
    QPushButton* Ok() { return Control<QPushButton>("BitBtn_Ok"); }
    QPushButton* Abbruch() { return Control<QPushButton>("BitBtn_Abbruch"); }
    QLabel* Beschreibungsfeld() { return Control<QLabel>("Label_R_Desc"); }

    // Shows the dialog modally, as its caller does, and runs `bedienen` once it
    // is open.
    void Modal(std::function<void()> bedienen)
    {
        // exec() blocks until the dialog closes, so the steps have to be queued first; the zero
        // timer fires inside exec()'s own event loop.
        QTimer::singleShot(0, dialog.get(), [this, bedienen] {
            bedienen();
            // A failed check inside leaves the dialog open; end it so the
            // failure is reported instead of a hang.
            if (dialog->isVisible())
                dialog->reject();
        });
        dialog->exec();
        QVERIFY(!dialog->isVisible());
    }

    void Waehlen(int row)
    {
        // Makes one complete choice, for tests that need a dialog with an earlier use behind it.
        Modal([this, row] {
            grid->SetRow(row);
            QTest::mouseClick(Ok(), Qt::LeftButton);
        });
    }

private slots:
    void init()
    {
        dialog = std::make_unique<TForm_R_Wert_Wahl>();
        grid = dialog->findChild<TStringGrid*>("StringGrid_RWerte");
        // When a check in init() fails, Qt Test skips the test function, so the tests can use grid
        // without checking it.
        QVERIFY(grid);
    }

    void cleanup() { dialog.reset(); }

    void aufbau()
    {
        QCOMPARE(dialog->windowTitle(), QString("R-Satz-Auswahl"));
        QCOMPARE(grid->RowCount(), R_Satz_Anzahl + 1);
        // Cells() takes the column first, then the row.
        QCOMPARE(grid->Cells(1, 0), QString("R-Wert"));
        // The codes are padded with blanks, before a single digit and after a code without a
        // combination. The search by typing has to cope with this, since users type R1 and not "R
        // 1".
        QCOMPARE(grid->Cells(1, 1), QString("R 1"));
        QCOMPARE(grid->Cells(1, 10), QString("R10 "));
        QCOMPARE(grid->Cells(1, 130), QString("R68/22"));
        QCOMPARE(grid->Cells(0, 5), QString());
        QCOMPARE(grid->geometry(), QRect(8, 8, 209, 234));
        QCOMPARE(dialog->findChild<QLabel*>("Label1")->text(), QString("Beschreibung"));
        QCOMPARE(Ok()->geometry(), QRect(8, 353, 97, 27));
        // Cancel ends at 120 + 97 = 217, the same right edge as the grid with 8 + 209.
        QCOMPARE(Abbruch()->geometry(), QRect(120, 353, 97, 27));
        QCOMPARE(Abbruch()->text(), QString("Abbrechen"));
        QVERIFY(Ok()->isDefault());
        QVERIFY(!(dialog->windowFlags() & Qt::WindowMaximizeButtonHint));
        QVERIFY(!(dialog->windowFlags() & Qt::WindowMinimizeButtonHint));
    }

    void erste_anzeige_zeigt_eintrag_1()
    {
        Modal([this] {
            QCOMPARE(grid->Row(), 1);
            QCOMPARE(Beschreibungsfeld()->text(), Beschreibung(1));
            dialog->close();
        });
        // Row 1 is highlighted from the start, but that is no choice: the result stays 0 until the
        // dialog has been confirmed or cancelled.
        QCOMPARE(dialog->Auswahl_Index(), 0);
    }

    // Each case: what the previous use did, then how this use ends.
    void ergebnis_data()
    {
        QTest::addColumn<QString>("vorher");
        QTest::addColumn<QString>("jetzt");
        // A positive number is the chosen row, -1 means cancelled and 0 that nothing has been
        // decided yet. The close box decides nothing, so the result of the use before remains: 12
        // after OK, -1 after Cancel.
        QTest::addColumn<int>("erwartet");

        QTest::newRow("OK") << ""
                            << "ok 12" << 12;
        QTest::newRow("Enter") << ""
                               << "enter 9" << 9;
        // A focused button takes Enter for itself, so this cancels although OK is the default
        // button and row 9 is highlighted.
        QTest::newRow("Enter auf Abbrechen") << ""
                                             << "enter-abbrechen 9" << -1;
        QTest::newRow("Abbrechen") << "ok 12"
                                   << "abbrechen" << -1;
        QTest::newRow("Esc") << "ok 12"
                             << "esc" << -1;
        QTest::newRow("Schliessfeld vor jeder Wahl") << ""
                                                     << "schliessen" << 0;
        QTest::newRow("Schliessfeld nach OK") << "ok 12"
                                              << "schliessen" << 12;
        QTest::newRow("Schliessfeld nach Abbrechen") << "abbrechen"
                                                     << "schliessen" << -1;
        QTest::newRow("Doppelklick Zeile 7") << ""
                                             << "doppelklick 7" << 7;
        // The header has no data row under the pointer, so a double click there takes the current
        // row, 3.
        QTest::newRow("Doppelklick Kopf bei Zeile 3") << ""
                                                      << "kopf 3" << 3;
    }

    void ergebnis()
    {
        QFETCH(QString, vorher);
        QFETCH(QString, jetzt);
        QFETCH(int, erwartet);

        // Both steps run on the same dialog object, which is how the first one's result can reach
        // the second.
        for (const QString& schritt : {vorher, jetzt}) {
            if (schritt.isEmpty())
                continue;
            const QString art = schritt.section(' ', 0, 0);
            // A step without a number gives 0 here, and the highlight is then left where the
            // dialog put it: "ok 12" yields 12, "esc" yields 0.
            const int row = schritt.section(' ', 1, 1).toInt();
            Modal([&, art, row] {
                if (row > 0)
                    grid->SetRow(row);
                if (art == "ok") {
                    QTest::mouseClick(Ok(), Qt::LeftButton);
                } else if (art == "enter") {
                    grid->setFocus();
                    QTest::keyClick(grid, Qt::Key_Return);
                } else if (art == "enter-abbrechen") {
                    Abbruch()->setFocus();
                    QTest::keyClick(Abbruch(), Qt::Key_Return);
                } else if (art == "abbrechen") {
                    QTest::mouseClick(Abbruch(), Qt::LeftButton);
                } else if (art == "esc") {
                    QTest::keyClick(grid, Qt::Key_Escape);
                } else if (art == "schliessen") {
                    dialog->close(); // the title bar's close box
                } else if (art == "doppelklick") {
                    QTest::mouseDClick(grid->viewport(), Qt::LeftButton, {}, Zeilenmitte(grid, row));
                } else if (art == "kopf") {
                    QHeaderView* kopf = grid->horizontalHeader();
                    QTest::mouseDClick(kopf->viewport(), Qt::LeftButton, {}, QPoint(30, kopf->height() / 2));
                }
            });
        }
        QCOMPARE(dialog->Auswahl_Index(), erwartet);
    }

    void jede_anzeige_beginnt_oben()
    {
        Waehlen(57);
        QCOMPARE(dialog->Auswahl_Index(), 57);
        // The choice of row 57 must not show in the next use: highlight, scroll position and
        // description all start again at row 1.
        Modal([this] {
            QCOMPARE(grid->Row(), 1);
            QCOMPARE(grid->TopRow(), 1);
            QCOMPARE(Beschreibungsfeld()->text(), Beschreibung(1));
            dialog->close();
        });
    }

    void klick_zeigt_beschreibung()
    {
        dialog->show();
        QTest::mouseClick(grid->viewport(), Qt::LeftButton, {}, Zeilenmitte(grid, 4));
        QCOMPARE(grid->Row(), 4);
        QCOMPARE(Beschreibungsfeld()->text(), Beschreibung(4));
        dialog->hide();
    }

    void rollen_haelt_die_markierung_an_ihrem_platz()
    {
        dialog->show();
        grid->setFocus();
        QTest::keyClick(grid, Qt::Key_Down);
        QCOMPARE(grid->Row(), 2);

        // The scroll bar counts in rows. The highlight was one line below the top (row 2, top row
        // 1), so with top row 4 it must be on row 5.
        grid->verticalScrollBar()->setValue(grid->verticalScrollBar()->value() + 3);

        QCOMPARE(grid->TopRow(), 4);
        QCOMPARE(grid->Row(), 5);
        QCOMPARE(Beschreibungsfeld()->text(), Beschreibung(5));

        // Scrolling back by the wheel's way, the scroll bar, takes the
        // highlight back along.
        grid->verticalScrollBar()->setValue(0);
        QCOMPARE(grid->Row(), 2);
        QCOMPARE(Beschreibungsfeld()->text(), Beschreibung(2));
        dialog->hide();
    }

    void pfeil_unter_letzter_sichtbarer_zeile_rollt_um_eins()
    {
        dialog->show();
        grid->setFocus();
        const int letzte = LetzteGanzSichtbareZeile(grid);
        // Makes sure that the grid is laid out with a real page of rows, so that the loop below
        // has a way to go before anything scrolls.
        QVERIFY(letzte >= 9);
        while (grid->Row() < letzte)
            QTest::keyClick(grid, Qt::Key_Down);
        QCOMPARE(grid->TopRow(), 1);

        // The next row is at best partly visible, so the grid must scroll, and by exactly one. If
        // row 10 was the last whole one, row 11 is now current, row 2 is on top and row 11 is the
        // last whole one.
        QTest::keyClick(grid, Qt::Key_Down);

        QCOMPARE(grid->Row(), letzte + 1);
        QCOMPARE(grid->TopRow(), 2);
        QCOMPARE(LetzteGanzSichtbareZeile(grid), letzte + 1);
        QCOMPARE(Beschreibungsfeld()->text(), Beschreibung(letzte + 1));

        // The highlight now keeps its place in the last visible line.
        grid->verticalScrollBar()->setValue(grid->verticalScrollBar()->value() + 1);
        QCOMPARE(grid->Row(), letzte + 2);
        dialog->hide();
    }

    void links_und_rechts_bewegen_die_zeile()
    {
        dialog->show();
        grid->setFocus();
        // Right and Left act as Down and Up here: from row 1 two steps right lead to row 3, and
        // one step left back to row 2.
        QTest::keyClick(grid, Qt::Key_Right);
        QTest::keyClick(grid, Qt::Key_Right);
        QCOMPARE(grid->Row(), 3);
        QTest::keyClick(grid, Qt::Key_Left);
        QCOMPARE(grid->Row(), 2);
        QCOMPARE(Beschreibungsfeld()->text(), Beschreibung(2));
        dialog->hide();
    }

    // Typing searches the codes from row 1 wherever the focus is; the focus
    // stays, and the highlight moves as any change of the current row does.
    void tippen_sucht_den_code_data()
    {
        QTest::addColumn<QString>("fokus");
        QTest::addColumn<QString>("text");
        QTest::addColumn<int>("zeile");

        QTest::newRow("r48/2 auf OK") << "BitBtn_Ok"
                                      << "r48/2" << 87;
        // Case and padding do not matter: R1 matches the cell "R 1" in row 1, ahead of "R10 " in
        // row 10.
        QTest::newRow("R1 im Raster findet R 1") << "StringGrid_RWerte"
                                                 << "R1" << 1;
        QTest::newRow("r10 auf Abbrechen") << "BitBtn_Abbruch"
                                           << "r10" << 10;
        QTest::newRow("R36/3 findet die erste Kombination") << "BitBtn_Ok"
                                                            << "R36/3" << 50;
        QTest::newRow("R68/22 weit unten") << "StringGrid_RWerte"
                                           << "r68/22" << 130;
        // No code matches R13, so the highlight stays on row 1 instead of being cleared.
        QTest::newRow("unbekannter Code laesst die Zeile") << "BitBtn_Ok"
                                                           << "R13" << 1;
    }

    void tippen_sucht_den_code()
    {
        QFETCH(QString, fokus);
        QFETCH(QString, text);
        QFETCH(int, zeile);
        dialog->show();
        auto* control = dialog->findChild<QWidget*>(fokus);
        control->setFocus();

        // The keys follow one another without a pause, so they count as one search text.
        QTest::keyClicks(control, text);

        QCOMPARE(grid->Row(), zeile);
        QCOMPARE(Beschreibungsfeld()->text(), Beschreibung(zeile));
        QCOMPARE(dialog->focusWidget(), control);
        // The row found must be visible in full, including one as far down as 130, so the search
        // has to scroll as well as highlight.
        const QRect sichtbar = grid->visualRect(grid->model()->index(zeile - 1, 0));
        QVERIFY(sichtbar.top() >= 0 && sichtbar.bottom() < grid->viewport()->height());
        // Scrolling keeps the highlight where typing put it in the window.
        const int abstand = grid->Row() - grid->TopRow();
        // For a row found at the very top the scroll bar is already at 0 and setValue() clamps the
        // -1, so nothing moves and the distance holds as well.
        grid->verticalScrollBar()->setValue(grid->verticalScrollBar()->value() - 1);
        QCOMPARE(grid->Row() - grid->TopRow(), abstand);
        dialog->hide();
    }

    void tippen_dann_enter_waehlt()
    {
        Modal([this] {
            // The keys go to the OK button, not the grid, so the search must reach the grid from
            // there and Enter must then confirm row 87.
            QTest::keyClicks(Ok(), "r48/2");
            QTest::keyClick(Ok(), Qt::Key_Return);
        });
        QCOMPARE(dialog->Auswahl_Index(), 87);
    }

    void pause_beginnt_neue_suche()
    {
        dialog->show();
        grid->setFocus();
        QTest::keyClicks(grid, "r4");
        QCOMPARE(grid->Row(), 4);
        // The wait has to be longer than the dialog's pause limit. Without a new search the text
        // would run on as r4r5, which matches no code, and the highlight would stay on row 4.
        QTest::qWait(1100);
        QTest::keyClicks(grid, "r5");
        QCOMPARE(grid->Row(), 5);
        dialog->hide();
    }

    // The first showing gives the focus to OK, the first control in the tab
    // order; later ones to the control that had it when the dialog closed.
    void fokus_beim_oeffnen()
    {
        // Four showings of one dialog form a chain: each checks the focus left by the one before,
        // then moves it and closes in another way, by close(), Enter in the grid or a click on OK.
        Modal([this] {
            QCOMPARE(dialog->focusWidget(), Ok());
            Abbruch()->setFocus();
            dialog->close();
        });
        Modal([this] {
            QCOMPARE(dialog->focusWidget(), Abbruch());
            grid->setFocus();
            QTest::keyClick(grid, Qt::Key_Return);
        });
        Modal([this] {
            QCOMPARE(dialog->focusWidget(), grid);
            Ok()->setFocus();
            Ok()->click();
        });
        Modal([this] {
            QCOMPARE(dialog->focusWidget(), Ok());
            dialog->close();
        });
    }

    void ende_und_anfang()
    {
        dialog->show();
        grid->setFocus();
        QTest::keyClick(grid, Qt::Key_End, Qt::ControlModifier);
        // The last row number equals the number of entries because the header takes row 0.
        QCOMPARE(grid->Row(), R_Satz_Anzahl);
        QCOMPARE(Beschreibungsfeld()->text(), Beschreibung(R_Satz_Anzahl));
        QTest::keyClick(grid, Qt::Key_Home, Qt::ControlModifier);
        QCOMPARE(grid->Row(), 1);
        QCOMPARE(grid->TopRow(), 1);
        QCOMPARE(Beschreibungsfeld()->text(), Beschreibung(1));
        dialog->hide();
    }
};

QBW_UI_TEST_MAIN(RWertWahlTest, Anwendung_Einrichten)
#include "test_r_wert_wahl.moc"
