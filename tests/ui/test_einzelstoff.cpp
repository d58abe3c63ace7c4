/*
 * Drives the single-substance window through its real controls and compares what its labels,
 * fields, grid, tooltips and clipboard text then show. A new window and selection dialog are built
 * for each test, so no choice or list carries over. Adding a phrase and calculating can open modal
 * boxes that block the click, so the helpers queue the answer on a timer before they click. Boxes
 * that were confirmed are kept in a list for the test to check, and the phrase list is read back
 * from the grid as catalogue indices.
 */
#include "catalogue/Data_Unit.h"
#include "tests/ui/UiTest.h"
#include "ui/Anwendung.h"
#include "ui/FnpNumericEdit.h"
#include "ui/R_Wert_Wahl_Inet.h"
#include "ui/Single_Inet.h"
#include "ui/StringGrid.h"

#include <QAccessible>
#include <QAction>
#include <QClipboard>
#include <QComboBox>
#include <QLabel>
#include <QMessageBox>
#include <QMimeData>
#include <QPushButton>
#include <QRegularExpression>
#include <QTimer>
#include <QToolButton>

#include <functional>
#include <memory>

namespace {

// A text with '#' where the locale's decimal separator goes; the commas
// that join codes stay.
QString Dezimal(QString text)
{
    // Lokal would also turn the commas between codes: under a point locale "R23,R51/53" would
    // become "R23.R51/53".
    return text.replace(QChar('#'), Als_QChar(Regionales_Dezimalzeichen()));
}

// Holds copies of what a message box showed, because the box is closed before the test gets to
// check it.
struct Meldung {
    QMessageBox::Icon symbol = QMessageBox::NoIcon;
    QString titel;
    QString text;
};

} // namespace

// Qt Test runs the private slots as tests, with init and cleanup around each data row; a slot
// ending in _data supplies the rows for the slot of the same name. The helpers are ordinary
// methods, so they are not run by themselves.
class EinzelstoffTest : public QObject {
    Q_OBJECT

    std::unique_ptr<TForm_Einzelstoff> fenster;
    // Built on the window and also handed to it, so it has to be destroyed first.
    std::unique_ptr<TForm_R_Wert_Wahl> dialog;
    // The confirmed boxes in the order they appeared; a test that expects no message checks that
    // this is empty.
    QList<Meldung> meldungen;

    // Looks a control up by object name and type. A wrong name or type ends the whole run with the
    // name printed, instead of a null pointer being used later.
    template <class T> T* Control(const char* name)
    {
        T* control = fenster->findChild<T*>(name);
        if (!control)
            qFatal("no control %s", name);
        return control;
    }
    TStringGrid* Grid() { return Control<TStringGrid>("StringGrid_RWerte"); }
    QString Label(const char* name) { return Control<QLabel>(name)->text(); }

    // Opens the selection dialog through the add button and ends it as `art`
    // says ("ok", "abbrechen", "schliessen"); message boxes that follow are
    // recorded and confirmed.
    void Hinzufuegen(int index, const QString& art = "ok")
    {
        // Must be queued before the click below: the click returns only when the dialog has ended,
        // so the answer has to come from inside the dialog's own event loop.
        QTimer::singleShot(0, dialog.get(), [this, index, art] {
            // Without an open dialog there is nothing to answer, and no confirmation is queued
            // either.
            if (!dialog->isVisible())
                return;
            if (art == "ok") {
                // The search starts at the dialog because its grid has the same object name as the
                // window's. A row number there is the catalogue index: row 28 is R23, row 105 is
                // R51/53.
                dialog->findChild<TStringGrid*>("StringGrid_RWerte")->SetRow(index);
                dialog->findChild<QPushButton*>("BitBtn_Ok")->click();
            } else if (art == "abbrechen") {
                dialog->findChild<QPushButton*>("BitBtn_Abbruch")->click();
            } else {
                dialog->close();
            }
            // Queued once the dialog has been ended, so it runs in the loop of a warning that
            // follows, such as the one for a duplicate phrase. If none follows, it finds no
            // message box and does nothing.
            QTimer::singleShot(0, this, &EinzelstoffTest::MeldungBestaetigen);
        });
        QTest::mouseClick(Control<QToolButton>("SpeedButton_R_Wert_Neu"), Qt::LeftButton);
    }

    void MeldungBestaetigen()
    {
        // The active modal widget may be null or the selection dialog, when a timer left from an
        // earlier step runs late; the cast lets both pass untouched.
        if (auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget())) {
            // Recorded before the click, which closes the box.
            meldungen.append({box->icon(), box->windowTitle(), box->text()});
            // With a single button there is no choice to make, so clicking the first one is a
            // plain confirmation.
            QCOMPARE(box->buttons().size(), 1);
            box->buttons().front()->click();
        }
    }

    // No confirmation is queued here: deleting is expected to raise no message, even when the list
    // is empty.
    void Loeschen() { QTest::mouseClick(Control<QToolButton>("SpeedButton_R_Wert_Loeschen"), Qt::LeftButton); }

    void Berechnen()
    {
        // Queued first for the same reason as in Hinzufuegen: an unreadable MAK value raises an
        // error box that would hold up the click.
        QTimer::singleShot(0, this, &EinzelstoffTest::MeldungBestaetigen);
        QTest::mouseClick(Control<QPushButton>("BitBtn_Bew_Berechnen"), Qt::LeftButton);
    }

    // The list as the catalogue indices of rows 1..R_Wert_Anzahl; checks on the
    // way that each row's code belongs to its index and that the rest is empty.
    QString Liste()
    {
        // A mismatch is returned as text instead of failing here, so the caller's QCOMPARE prints
        // it next to the expected list. An empty list gives an empty string.
        QStringList indizes;
        TStringGrid* grid = Grid();
        // Starts at 1 because row 0 holds the heading.
        for (int row = 1; row < grid->RowCount(); ++row) {
            // Column 2 carries the catalogue index as text, column 1 the code.
            const QString index = grid->Cells(2, row);
            if (row <= fenster->R_Wert_Anzahl()) {
                const TR_Satz& satz = R_Saetze[index.toInt()];
                // The length is passed along, so the name need not end in a null character.
                if (grid->Cells(1, row) != QString::fromUtf8(satz.Name.data(), satz.Name.size()))
                    return "code does not match in row " + QString::number(row);
                indizes << index;
            } else if (!index.isEmpty() || !grid->Cells(1, row).isEmpty()) {
                return "row " + QString::number(row) + " after the list is not empty";
            }
        }
        return indizes.join(',');
    }

    // The worked example, entered through the controls.
    void Beispiel_Berechnen()
    {
        MAK_Tippen("12,5");
        // Entry 1 is EU class 3, while entry 2 of the WGK list is WGK 2; the EU list runs
        // backwards.
        Control<QComboBox>("ComboBox_EU")->setCurrentIndex(1);
        Control<QComboBox>("ComboBox_WGK")->setCurrentIndex(2);
        for (int index : {28, 105, 11, 52})
            Hinzufuegen(index);
        Berechnen();
    }

    void MAK_Tippen(const QString& text)
    {
        // The whole text is selected so that the first key replaces the "0,000000" already there
        // instead of adding to it.
        auto* mak = Control<TFnpNumericEdit>("FnpNumericEdit_MAK");
        mak->setFocus();
        mak->selectAll();
        QTest::keyClicks(mak, Lokal(text));
    }

    // The row count is a parameter because a reset empties the list but leaves the grid as large
    // as it has grown: 9 rows in a new window, 11 after ten phrases.
    void PruefeGrundzustand(int zeilen)
    {
        // A dash means not calculated yet. A calculation with nothing entered shows "0,00" for the
        // ratings instead.
        for (const char* name : {"Label_BewBer_MAK", "Label_BewBer_WGK", "Label_BewBer_R_Werte", "Label_BewBer_Bew_MAK",
                                 "Label_BewBer_Bew_WGK", "Label_BewBer_Bew_R"})
            QCOMPARE(Label(name), QString("-"));
        QCOMPARE(Control<QComboBox>("ComboBox_WGK")->currentIndex(), 0);
        QCOMPARE(Control<QComboBox>("ComboBox_EU")->currentIndex(), 0);
        QCOMPARE(Control<TFnpNumericEdit>("FnpNumericEdit_MAK")->text(), Lokal("0,000000"));
        QCOMPARE(Control<TFnpNumericEdit>("FnpNumericEdit_TRK")->text(), Lokal("0,000000"));
        QCOMPARE(Control<TFnpNumericEdit>("FnpNumericEdit_Result")->text(), Lokal("0,0000"));
        QCOMPARE(fenster->R_Wert_Anzahl(), 0);
        QCOMPARE(Liste(), QString());
        QCOMPARE(Grid()->Cells(1, 0), QString("R-Wert"));
        QCOMPARE(Grid()->Row(), 1);
        QCOMPARE(Grid()->RowCount(), zeilen);
    }

private slots:
    void init()
    {
        // Messages recorded by the previous test would otherwise count in this one.
        meldungen.clear();
        fenster = std::make_unique<TForm_Einzelstoff>(Regionales_Dezimalzeichen());
        // The dialog needs the window to exist, and the window needs the dialog before the add
        // button is used. A new dialog also matters because its close box hands back the previous
        // choice.
        dialog = std::make_unique<TForm_R_Wert_Wahl>(fenster.get());
        fenster->Auswahldialog_Setzen(*dialog);
        fenster->show();
    }

    void cleanup()
    {
        // The dialog goes before the window it was built on; a Qt parent deletes its children,
        // which must not happen to an object still held here.
        dialog.reset();
        fenster.reset();
    }

    void fenster_und_grundzustand()
    {
        QCOMPARE(fenster->windowTitle(), QString("QBW-Rechner der Nalvo      "));
        QCOMPARE(fenster->size(), QSize(577, 416));
        // Equal minimum and maximum sizes mean that the user cannot resize the window.
        QCOMPARE(fenster->minimumSize(), fenster->maximumSize());
        QVERIFY(!(fenster->windowFlags() & Qt::WindowMaximizeButtonHint));
        QVERIFY(fenster->windowFlags() & Qt::WindowMinimizeButtonHint);
        // QRect::right() is left + width − 1, so the 1 is added to get the true edge.
        QCOMPARE(Control<QLabel>("Label_BewBer_Bew_MAK")->geometry().right() + 1, 545);
        QCOMPARE(Control<QLabel>("Label_BewBer_MAK")->geometry().left(), 80);
        QCOMPARE(Control<QPushButton>("BitBtn_clear")->text(), QString("QBW zurücksetzen"));
        // A new grid has the heading and eight empty rows.
        PruefeGrundzustand(9);
    }

    void beispiel_ueber_die_bedienelemente()
    {
        MAK_Tippen("12,5");
        // The field fills up to six decimals while it still has the focus.
        QCOMPARE(Control<TFnpNumericEdit>("FnpNumericEdit_MAK")->text(), Lokal("12,500000"));
        Control<QComboBox>("ComboBox_EU")->setCurrentIndex(1);
        Control<QComboBox>("ComboBox_WGK")->setCurrentIndex(2);
        for (int index : {28, 105, 11, 52})
            Hinzufuegen(index);
        QCOMPARE(Liste(), QString("28,105,11,52"));
        QCOMPARE(Grid()->Cells(1, 2), QString("R51/53"));

        Berechnen();

        // The EU class is appended to the MAK value. None of these texts contains a comma that
        // joins codes, so Lokal will do.
        QCOMPARE(Label("Label_BewBer_MAK"), Lokal("12,50 /EU= 3"));
        QCOMPARE(Label("Label_BewBer_WGK"), QString("2"));
        QCOMPARE(Label("Label_BewBer_R_Werte"), QString("R23,R51/53,R11,R36/38"));
        // EU class 3 gives 6,00, which is above both log10(10000 / 12,5) = 2,90 and the 5,00 of
        // R23.
        QCOMPARE(Label("Label_BewBer_Bew_MAK"), Lokal("6,00"));
        // R51/53 brings 5,31 and so replaces the 5,00 of WGK 2.
        QCOMPARE(Label("Label_BewBer_Bew_WGK"), Lokal("5,31"));
        QCOMPARE(Label("Label_BewBer_Bew_R"), Lokal("3,00"));
        // Worked out from unrounded ratings: the displayed 6,00, 5,31 and 3,00 put into the
        // formula would give 18,9499.
        QCOMPARE(Control<TFnpNumericEdit>("FnpNumericEdit_Result")->text(), Lokal("18,9511"));
        // The right column keeps its right edge as its texts change.
        QCOMPARE(Control<QLabel>("Label_BewBer_Bew_R")->geometry().right() + 1, 545);
        QVERIFY(meldungen.isEmpty());
    }

    void begruendung_als_tooltip()
    {
        Beispiel_Berechnen();
        // One line for each step: the value from the MAK, then what replaced it, then phrases that
        // were considered but did not raise it.
        QCOMPARE(Control<QLabel>("Label_BewBer_Bew_MAK")->toolTip(),
                 Dezimal("MAK-Wert 12#5 mg/m³: log10(10000 / 12#5) = 2#90\nEU-Klasse 3 ersetzt 2#90 durch 6#00\n"
                         "R23: 5#00 – nicht größer"));
        QCOMPARE(Control<QLabel>("Label_BewBer_Bew_WGK")->toolTip(),
                 Dezimal("WGK 2: 5#00\nR51/53: 5#31 – ersetzt 5#00"));
        QCOMPARE(Control<QLabel>("Label_BewBer_Bew_R")->toolTip(), Dezimal("R11 (2#00), R36/38 (2#62) zusammen: 3#00"));
        QCOMPARE(Control<TFnpNumericEdit>("FnpNumericEdit_Result")->toolTip(),
                 Dezimal("QBW = 100 · (e^6#00 + e^5#31 + e^3#00 − 3) / (3 · e^7 − 3) = 18#9511"));
        // The panel itself is as it always was.
        QCOMPARE(Label("Label_BewBer_Bew_MAK"), Dezimal("6#00"));
        QCOMPARE(Control<QLabel>("Label_BewBer_Bew_MAK")->geometry().right() + 1, 545);

        // The reasons belong to a result, so resetting has to remove them together with it.
        QTest::mouseClick(Control<QPushButton>("BitBtn_clear"), Qt::LeftButton);
        for (const char* name :
             {"Label_BewBer_Bew_MAK", "Label_BewBer_Bew_WGK", "Label_BewBer_Bew_R", "FnpNumericEdit_Result"})
            QCOMPARE(Control<QWidget>(name)->toolTip(), QString());
    }

    // Ctrl+C copies the result panel from anywhere in the window, unless a
    // field has selected text, which it then copies itself.
    void ergebnis_kopieren()
    {
        Beispiel_Berechnen();
        // The window manager hands activation back when the dialog closes;
        // the offscreen platform does not.
        QApplication::setActiveWindow(fenster.get());
        // Tab-separated rows with input and rating come first, then the reasons, each marked with
        // its axis, and the formula last.
        const QString erwartet = Dezimal(
            "QBW\t18#9511\nMAK\t12#50 /EU= 3\t6#00\nWGK\t2\t5#31\nR-Sätze\tR23,R51/53,R11,R36/38\t3#00\n"
            "MAK: MAK-Wert 12#5 mg/m³: log10(10000 / 12#5) = 2#90\nMAK: EU-Klasse 3 ersetzt 2#90 durch 6#00\n"
            "MAK: R23: 5#00 – nicht größer\nWGK: WGK 2: 5#00\nWGK: R51/53: 5#31 – ersetzt 5#00\n"
            "R-Sätze: R11 (2#00), R36/38 (2#62) zusammen: 3#00\n"
            "QBW = 100 · (e^6#00 + e^5#31 + e^3#00 − 3) / (3 · e^7 − 3) = 18#9511\n");
        // Different kinds of control, since a text field, a grid or a drop-down list might handle
        // Ctrl+C itself.
        for (const char* fokus : {"FnpNumericEdit_MAK", "FnpNumericEdit_Result", "StringGrid_RWerte", "ComboBox_EU",
                                  "BitBtn_Bew_Berechnen"}) {
            // Otherwise the copy from the previous round could pass for this one.
            QGuiApplication::clipboard()->clear();
            QWidget* control = Control<QWidget>(fokus);
            control->setFocus();
            // Both number fields are line edits; a selection left in them would be copied instead
            // of the panel.
            if (auto* feld = qobject_cast<QLineEdit*>(control))
                feld->deselect();
            QTest::keyClick(control, Qt::Key_C, Qt::ControlModifier);
            // A head line says what and when; the table below is unchanged.
            const QString text = QGuiApplication::clipboard()->text();
            // The head line contains the current time, so only its form can be checked; the rest
            // is compared exactly.
            const QString kopf = text.section('\n', 0, 0);
            QVERIFY2(QRegularExpression("^QBW-Rechner \\d+\\.\\d+\\.\\d+, \\d\\d\\.\\d\\d\\.\\d{4} \\d\\d:\\d\\d$")
                         .match(kopf)
                         .hasMatch(),
                     qPrintable(kopf));
            QCOMPARE(text.section('\n', 1), erwartet);
        }
        // The clipboard carries an HTML table besides the plain text.
        QVERIFY(QGuiApplication::clipboard()->mimeData()->html().contains(Dezimal("<td>12#50 /EU= 3</td>")));

        auto* mak = Control<TFnpNumericEdit>("FnpNumericEdit_MAK");
        mak->setFocus();
        mak->selectAll();
        QTest::keyClick(mak, Qt::Key_C, Qt::ControlModifier);
        QCOMPARE(QGuiApplication::clipboard()->text(), Dezimal("12#500000"));

        // The same from the context menus of the panel and the result field.
        for (const char* name : {"Panel_Result", "FnpNumericEdit_Result"}) {
            const QList<QAction*> aktionen = Control<QWidget>(name)->actions();
            QCOMPARE(aktionen.size(), 1);
            QCOMPARE(aktionen.front()->text(), QString("Ergebnis kopieren"));
        }
        // With this policy Qt builds the context menu from the widget's actions, so the single
        // action checked above is the whole menu.
        QCOMPARE(Control<QWidget>("Panel_Result")->contextMenuPolicy(), Qt::ActionsContextMenu);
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
        QWidget* widget = Control<QWidget>(control.toLatin1().constData());
        // Asks for the name through the interface that assistive programs use, not through a
        // property of the widget.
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
        if (auto* knopf = qobject_cast<QToolButton*>(widget))
            QCOMPARE(knopf->toolTip(), name);
    }

    // The list's current row is the one delete removes: typing never moves it.
    void tippen_in_der_liste_bewegt_nichts()
    {
        for (int index : {28, 105, 11})
            Hinzufuegen(index);
        Grid()->SetRow(2);
        Grid()->setFocus();
        // "R1" is how R11 in row 3 begins, so a search by typed letters would jump there from row
        // 2.
        QTest::keyClicks(Grid(), "R1");
        QCOMPARE(Grid()->Row(), 2);
    }

    void klasse_aus_dem_ersten_zeichen_data()
    {
        QTest::addColumn<int>("eu");
        QTest::addColumn<int>("wgk");
        QTest::addColumn<QString>("mak");
        QTest::addColumn<QString>("bewMak");
        QTest::addColumn<QString>("bewWgk");

        // The row names count entries from 1, the data from 0: "Eintrag 2" is index 1. As index 1
        // is class 3 and index 3 is class 1, the index cannot serve as the class. Without a MAK
        // value the dash stays in front of the class.
        QTest::newRow("EU Eintrag 2 ist Klasse 3") << 1 << 0 << "- /EU= 3"
                                                   << "6,00"
                                                   << "0,00";
        QTest::newRow("EU Eintrag 3 ist Klasse 2") << 2 << 0 << "- /EU= 2"
                                                   << "7,00"
                                                   << "0,00";
        QTest::newRow("EU Eintrag 4 ist Klasse 1") << 3 << 0 << "- /EU= 1"
                                                   << "7,00"
                                                   << "0,00";
        QTest::newRow("WGK 1") << 0 << 1 << "-"
                               << "0,00"
                               << "3,00";
        QTest::newRow("WGK 3") << 0 << 3 << "-"
                               << "0,00"
                               << "7,00";
    }

    void klasse_aus_dem_ersten_zeichen()
    {
        QFETCH(int, eu);
        QFETCH(int, wgk);
        QFETCH(QString, mak);
        QFETCH(QString, bewMak);
        QFETCH(QString, bewWgk);

        Control<QComboBox>("ComboBox_EU")->setCurrentIndex(eu);
        Control<QComboBox>("ComboBox_WGK")->setCurrentIndex(wgk);
        Berechnen();
        QCOMPARE(Label("Label_BewBer_MAK"), mak);
        QCOMPARE(Label("Label_BewBer_WGK"), QString::number(wgk));
        QCOMPARE(Label("Label_BewBer_Bew_MAK"), Lokal(bewMak));
        QCOMPARE(Label("Label_BewBer_Bew_WGK"), Lokal(bewWgk));
    }

    void ergebnis_bleibt_bis_zur_naechsten_berechnung()
    {
        // log10(10000 / 1) = 4,00.
        MAK_Tippen("1");
        Berechnen();
        QCOMPARE(Label("Label_BewBer_Bew_MAK"), Lokal("4,00"));
        const QString qbw = Control<TFnpNumericEdit>("FnpNumericEdit_Result")->text();

        MAK_Tippen("1000");
        Control<QComboBox>("ComboBox_WGK")->setCurrentIndex(3);
        Hinzufuegen(35);
        // The inputs have changed, but labels and result still belong to the last calculation.
        QCOMPARE(Label("Label_BewBer_Bew_MAK"), Lokal("4,00"));
        QCOMPARE(Label("Label_BewBer_MAK"), Lokal("1,00"));
        QCOMPARE(Control<TFnpNumericEdit>("FnpNumericEdit_Result")->text(), qbw);

        Berechnen();
        // The MAK of 1000 alone would give log10(10000 / 1000) = 1,00, so the 7,00 comes from
        // phrase 35.
        QCOMPARE(Label("Label_BewBer_Bew_MAK"), Lokal("7,00"));
    }

    void trk_hat_keinen_einfluss()
    {
        // The result without any input is the yardstick for the one with a TRK entered.
        Berechnen();
        const QString ohne = Control<TFnpNumericEdit>("FnpNumericEdit_Result")->text();
        auto* trk = Control<TFnpNumericEdit>("FnpNumericEdit_TRK");
        trk->setFocus();
        trk->selectAll();
        QTest::keyClicks(trk, "5");
        trk->setText("kein Wert"); // not even a number: it is never read
        Berechnen();
        // An unreadable MAK would have raised an error box, so no message means the TRK text was
        // not parsed.
        QVERIFY(meldungen.isEmpty());
        QCOMPARE(Control<TFnpNumericEdit>("FnpNumericEdit_Result")->text(), ohne);
        QCOMPARE(Label("Label_BewBer_MAK"), QString("-"));
    }

    void zuruecksetzen_nach_berechnung()
    {
        MAK_Tippen("3");
        Control<QComboBox>("ComboBox_EU")->setCurrentIndex(2);
        Control<QComboBox>("ComboBox_WGK")->setCurrentIndex(1);
        for (int index = 1; index <= 10; ++index)
            Hinzufuegen(index);
        // The heading and ten phrases; the grid has grown past its initial 9 rows.
        QCOMPARE(Grid()->RowCount(), 11);
        Berechnen();
        QVERIFY(Label("Label_BewBer_R_Werte").startsWith("R 1,R 2"));

        QTest::mouseClick(Control<QPushButton>("BitBtn_clear"), Qt::LeftButton);

        PruefeGrundzustand(11);
    }

    void unlesbarer_mak_zeigt_fehler_und_aendert_nichts()
    {
        // Calculated once first, so that the labels hold a result that the failed calculation
        // could overwrite.
        Berechnen();
        // Set directly, because typing would go through the field's own key handling.
        Control<TFnpNumericEdit>("FnpNumericEdit_MAK")->setText("12x");
        Berechnen();

        QCOMPARE(meldungen.size(), 1);
        QCOMPARE(meldungen[0].symbol, QMessageBox::Critical);
        QCOMPARE(meldungen[0].titel, QString("QBW-Rechner"));
        QCOMPARE(meldungen[0].text, QString("'12x' ist kein gültiger Gleitkommawert"));
        // The same values as after the first calculation: the error came before anything was
        // shown.
        QCOMPARE(Label("Label_BewBer_MAK"), QString("-"));
        QCOMPARE(Label("Label_BewBer_Bew_MAK"), Lokal("0,00"));
        QVERIFY(fenster->isVisible());
    }

    void esc_schliesst_das_fenster()
    {
        fenster->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(fenster.get()));
        // Sent to a drop-down list rather than the window, so the key has to find its way up from
        // a child control.
        QTest::keyClick(Control<QComboBox>("ComboBox_WGK"), Qt::Key_Escape);
        QVERIFY(!fenster->isVisible());
    }

    void hinzufuegen_in_leere_liste()
    {
        Hinzufuegen(57);
        QCOMPARE(Liste(), QString("57"));
        QCOMPARE(Grid()->Cells(1, 1), QString("R39/23"));
        QCOMPARE(Grid()->Row(), 1);
        // Eight rows were free, so the first phrase does not enlarge the grid.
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
        // The refused phrase is neither added again nor moved to the end, and the current row
        // stays on the last one added.
        QCOMPARE(Liste(), QString("11,52"));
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
        // Cancelling counts as a use that left no choice, so the close box afterwards adds
        // nothing, and the 5 comes from the first step.
        QTest::newRow("Schliessfeld nach Abbrechen") << "ok:5 abbrechen schliessen"
                                                     << "5" << 0;
        // The close box hands back 5 again, which is already listed, hence the one warning.
        QTest::newRow("Schliessfeld wiederholt Wahl") << "ok:5 schliessen"
                                                      << "5" << 1;
        // Here 5 has been deleted, so handing it back adds it anew without a warning.
        QTest::newRow("Schliessfeld nach Loeschen") << "ok:5 loeschen schliessen"
                                                    << "5" << 0;
    }

    void abbrechen_und_schliessfeld()
    {
        QFETCH(QString, schritte);
        QFETCH(QString, liste);
        QFETCH(int, warnungen);

        // A step is an ending with an optional index: "ok:5" splits into "ok" and 5. For
        // "abbrechen" the missing part becomes 0, which that branch does not use.
        for (const QString& schritt : schritte.split(' ')) {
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
        for (int index = 1; index <= 9; ++index)
            Hinzufuegen(index);
        // Heading and eight phrases fill the initial 9 rows; the ninth phrase needs a tenth.
        QCOMPARE(Grid()->RowCount(), 10);
        QCOMPARE(Grid()->Row(), 9);
        QCOMPARE(Grid()->Cells(1, 9), QString("R 9"));
    }

    void alle_130_saetze()
    {
        // Added backwards, so list order and catalogue order differ.
        for (int index = R_Satz_Anzahl; index >= 1; --index)
            Hinzufuegen(index);
        QCOMPARE(fenster->R_Wert_Anzahl(), R_Satz_Anzahl);
        QCOMPARE(Grid()->RowCount(), R_Satz_Anzahl + 1);
        QVERIFY(meldungen.isEmpty());
        // With the whole catalogue listed, any further phrase is a duplicate: one warning, and the
        // count stays.
        Hinzufuegen(66);
        QCOMPARE(meldungen.size(), 1);
        QCOMPARE(fenster->R_Wert_Anzahl(), R_Satz_Anzahl);

        Berechnen();
        for (const char* name : {"Label_BewBer_Bew_MAK", "Label_BewBer_Bew_WGK", "Label_BewBer_Bew_R"})
            QCOMPARE(Label(name), Lokal("7,00"));
        // With 7,00 on all three axes the formula divides 3 · e^7 − 3 by itself, which makes 100
        // the top of the scale.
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

        // A successful deletion takes one row off the grid even when empty ones remain: three
        // phrases in 9 rows leave 8.
        QTest::newRow("mittlere von drei") << 3 << 2 << "1,3" << 1 << 8;
        QTest::newRow("letzte von drei") << 3 << 3 << "1,2" << 2 << 8;
        QTest::newRow("erste von drei") << 3 << 1 << "2,3" << 1 << 8;
        QTest::newRow("weit vor dem Ende") << 5 << 2 << "1,3,4,5" << 2 << 8;
        QTest::newRow("erste von zwei") << 2 << 1 << "2" << 1 << 8;
        // Row 9 of 9 leads to row 7, but row 3 of 3 leads to row 2, so the current row is written
        // out for each case.
        QTest::newRow("neunte im Raster von 10") << 9 << 9 << "1,2,3,4,5,6,7,8" << 7 << 9;
        QTest::newRow("letzte, Liste fuellt Raster") << 8 << 8 << "1,2,3,4,5,6,7" << 6 << 8;
        QTest::newRow("einzige") << 1 << 1 << "" << 1 << 8;
        // Row 4 holds no phrase: nothing is removed, the grid keeps its 9 rows, and the current
        // row moves back to the last phrase.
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
        // Adding moves the current row to the new phrase, so it is set only after the list is
        // complete.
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
        // Starting from 9 rows, five deletions lead to 8, 7 and 6 and then stay there, although
        // the list goes on to empty.
        const int erwartet[] = {8, 7, 6, 6, 6};
        for (int zeilen : erwartet) {
            Loeschen();
            QCOMPARE(Grid()->RowCount(), zeilen);
        }
        QCOMPARE(Liste(), QString());
        Loeschen();
        QCOMPARE(Grid()->RowCount(), 6);
        QCOMPARE(Grid()->Row(), 1);

        for (int index = 1; index <= 6; ++index)
            Hinzufuegen(index);
        // Six phrases and the heading need 7 rows, so a grid at its minimum grows again with the
        // sixth.
        QCOMPARE(Grid()->RowCount(), 7);
        QCOMPARE(Liste(), QString("1,2,3,4,5,6"));
    }
};

// The generated main chooses the offscreen platform before it creates the QApplication, because Qt
// loads its platform plugin at that point.
QBW_UI_TEST_MAIN(EinzelstoffTest, Anwendung_Einrichten)
#include "test_einzelstoff.moc"
