// H-statements pasted onto the calculator's list, by Strg+V on the list and
// through its context menu's dialog: the R-phrases they are rated by, the
// one message about what did not go in, and the reasons that follow the
// list into the result.

#include "catalogue/Data_Unit.h"
#include "register/R_Satzliste.h"
#include "tests/ui/Einzelstoffprobe.h"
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
#include <QDialog>
#include <QLabel>
#include <QMenu>
#include <QMessageBox>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QShortcut>
#include <QTimer>
#include <QToolButton>

#include <functional>
#include <map>
#include <memory>

namespace {

const char* const Ueber_Strg_V = "Strg+V";
const char* const Ueber_Dialog = "Kontextmenü";

// A safety data sheet's section 2.2 as it is copied: a heading, each
// statement with its wording, P-statements.
const char* const Datenblatt =
    "2.2 Kennzeichnungselemente\n"
    "Gefahrenhinweise:\n"
    "H314 Verursacht schwere Verätzungen der Haut und schwere Augenschäden. (1B)\n"
    "Sicherheitshinweise:\n"
    "P280 Schutzhandschuhe/Schutzkleidung/Augenschutz tragen.\n"
    "P301+P330+P331 BEI VERSCHLUCKEN: Mund ausspülen. KEIN Erbrechen herbeiführen.\n";

} // namespace

class HSaetzeEinfuegenTest : public Einzelstoffprobe {
    Q_OBJECT

    QStringList Meldungstexte() const
    {
        QStringList texte;
        for (const Meldung& meldung : meldungen)
            texte << meldung.text;
        return texte;
    }

    // The codes of rows 1..R_Wert_Anzahl; checks on the way that each row's
    // index belongs to its code and that the rows after the list are empty.
    QString Codes()
    {
        QStringList codes;
        TStringGrid* grid = Grid();
        for (int row = 1; row < grid->RowCount(); ++row) {
            const QString code = grid->Cells(1, row);
            if (row > fenster->R_Wert_Anzahl()) {
                if (!code.isEmpty() || !grid->Cells(2, row).isEmpty())
                    return "row " + QString::number(row) + " after the list is not empty";
                continue;
            }
            if (code != Als_QString(R_Saetze[grid->Cells(2, row).toInt()].Name))
                return "code does not match in row " + QString::number(row);
            codes << code.trimmed();
        }
        return codes.join(' ');
    }

    // The window has the keyboard, as the desktop gives it after a dialog.
    void Aktiv()
    {
        fenster->activateWindow();
        QTRY_COMPARE(QApplication::activeWindow(), fenster.get());
    }

    // Strg+V with the focus on the list and `text` in the clipboard; a
    // message that follows is recorded and confirmed.
    void Mit_Strg_V(const QString& text)
    {
        Aktiv();
        QGuiApplication::clipboard()->setText(text);
        Grid()->setFocus();
        QTimer::singleShot(0, this, &HSaetzeEinfuegenTest::MeldungBestaetigen);
        QTest::keyClick(Grid(), Qt::Key_V, Qt::ControlModifier);
    }

    // The list's context menu by a right click, its item "H-Sätze einfügen
    // …" by its letter, and `handeln` on the dialog it opens, which is closed
    // afterwards where `handeln` left it open.
    void Im_Dialog(const std::function<void(QDialog*)>& handeln)
    {
        QTimer::singleShot(0, this, [this, handeln] {
            auto* menue = qobject_cast<QMenu*>(QApplication::activePopupWidget());
            if (!menue)
                return;
            QTimer::singleShot(0, this, [handeln] {
                auto* dialog = qobject_cast<QDialog*>(QApplication::activeModalWidget());
                if (!dialog)
                    return;
                handeln(dialog);
                if (dialog->isVisible())
                    dialog->reject();
            });
            QTest::keyClick(menue, Qt::Key_H);
            if (menue->isVisible())
                menue->close();
        });
        Rechtsklick_Auf_Liste();
    }

    // The text pasted into the dialog's field, as a user brings it there, and
    // "Einfügen" pressed (or "Abbrechen").
    void Mit_Dialog(const QString& text, const char* knopf = "BitBtn_Einfuegen")
    {
        Im_Dialog([this, text, knopf](QDialog* dialog) {
            auto* feld = dialog->findChild<QPlainTextEdit*>("Memo_Text");
            QGuiApplication::clipboard()->setText(text);
            feld->setFocus();
            QTest::keyClick(feld, Qt::Key_V, Qt::ControlModifier);
            QTimer::singleShot(0, this, &HSaetzeEinfuegenTest::MeldungBestaetigen);
            QTest::mouseClick(dialog->findChild<QPushButton*>(knopf), Qt::LeftButton);
        });
    }

    // Through the window, as the platform sends it: a widget's own mouse
    // events open no context menu.
    void Rechtsklick_Auf_Liste()
    {
        QWidget* liste = Grid()->viewport();
        QTest::mouseClick(fenster->windowHandle(), Qt::RightButton, {}, liste->mapTo(fenster.get(), QPoint(40, 9)));
    }

    void Einfuegen(const QString& weg, const QString& text)
    {
        if (weg == Ueber_Strg_V)
            Mit_Strg_V(text);
        else
            Mit_Dialog(text);
    }

    // A phrase added with the add button and the selection dialog.
    void Satz_Hinzufuegen(const char* code) { Hinzufuegen(*R_Satz_Suchen(code)); }

    // The six texts of the result panel and the QBW value.
    QStringList Ergebnis()
    {
        QStringList texte;
        for (const char* name : {"Label_BewBer_MAK", "Label_BewBer_WGK", "Label_BewBer_R_Werte", "Label_BewBer_Bew_MAK",
                                 "Label_BewBer_Bew_WGK", "Label_BewBer_Bew_R"})
            texte << Label(name);
        return texte << Control<TFnpNumericEdit>("FnpNumericEdit_Result")->text();
    }

    QString R_Gruende() { return Control<QLabel>("Label_BewBer_Bew_R")->toolTip(); }

private slots:
    // Each text both ways: what goes into the list, in its order, and the
    // one message about the rest.
    void einfuegen_data()
    {
        QTest::addColumn<QString>("weg");
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("codes");
        QTest::addColumn<QString>("meldung");

        for (const char* weg : {Ueber_Strg_V, Ueber_Dialog}) {
            const auto zeile = [weg](const char* name) -> QTestData& {
                return QTest::addRow("%s: %s", weg, name) << weg;
            };
            zeile("drei H-Sätze") << "H225, H319, H336"
                                  << "R11 R36 R67"
                                  << "";
            zeile("Datenblatt mit Kategorie") << Datenblatt << "R34"
                                              << "";
            zeile("Methanol") << "H225, H301+H311+H331, H370"
                              << "R11 R25 R24 R23 R39/23/24/25"
                              << "";
            zeile("H- und R-Sätze gemischt") << "R11 Leichtentzündlich. H336"
                                             << "R11 R67"
                                             << "";
            zeile("ohne R-Entsprechung") << "H290 Kann gegenüber Metallen korrosiv sein.\nH319, EUH208"
                                         << "R36"
                                         << "Nicht in die Liste aufgenommen:\nH290, EUH208: keine R-Entsprechung, "
                                            "nicht bewertet";
            zeile("unbekannte Codes") << "H399, R13, H225"
                                      << "R11"
                                      << "Nicht in die Liste aufgenommen:\nUnbekannt: H399, R13";
            zeile("nichts gefunden") << "Sicherheitshinweise: P210, P280"
                                     << ""
                                     << "Im Text steht kein H-Satz und kein R-Satz.";
        }
    }

    void einfuegen()
    {
        QFETCH(QString, weg);
        QFETCH(QString, text);
        QFETCH(QString, codes);
        QFETCH(QString, meldung);

        Einfuegen(weg, text);

        QCOMPARE(Codes(), codes);
        QCOMPARE(Meldungstexte(), meldung.isEmpty() ? QStringList() : QStringList{meldung});
        // The last phrase added is the current row; an empty list keeps row 1.
        QCOMPARE(Grid()->Row(), std::max(fenster->R_Wert_Anzahl(), 1));
        QCOMPARE(Grid()->RowCount(), 9);
    }

    // A paste rates as the same phrases added by hand.
    void qbw_wie_von_hand()
    {
        MAK_Tippen("12,5");
        Control<QComboBox>("ComboBox_WGK")->setCurrentIndex(2);
        Mit_Strg_V("H225, H319, H336");
        Berechnen();
        const QStringList eingefuegt = Ergebnis();

        QTest::mouseClick(Control<QPushButton>("BitBtn_clear"), Qt::LeftButton);
        MAK_Tippen("12,5");
        Control<QComboBox>("ComboBox_WGK")->setCurrentIndex(2);
        for (const char* code : {"R11", "R36", "R67"})
            Satz_Hinzufuegen(code);
        Berechnen();

        QCOMPARE(eingefuegt, Ergebnis());
        QCOMPARE(eingefuegt[2], QString("R11,R36,R67"));
        QVERIFY(meldungen.isEmpty());
    }

    // The worked example, its R-phrases pasted as they are.
    void beispiel_eingefuegt()
    {
        MAK_Tippen("12,5");
        Control<QComboBox>("ComboBox_EU")->setCurrentIndex(1);
        Control<QComboBox>("ComboBox_WGK")->setCurrentIndex(2);
        Mit_Dialog("R-Sätze: R23, R51/53, R11, R36/38");
        Berechnen();
        QCOMPARE(Label("Label_BewBer_R_Werte"), QString("R23,R51/53,R11,R36/38"));
        QCOMPARE(Control<TFnpNumericEdit>("FnpNumericEdit_Result")->text(), Lokal("18,9511"));
        QVERIFY(meldungen.isEmpty());
    }

    // What is listed already stays once, and the one message says so.
    void schon_in_der_liste()
    {
        Satz_Hinzufuegen("R36");
        Mit_Strg_V("H225, H319, H336");
        QCOMPARE(Codes(), QString("R36 R11 R67"));
        QCOMPARE(Grid()->Row(), 3);
        QCOMPARE(Meldungstexte(), QStringList{"Nicht in die Liste aufgenommen:\nSchon in der Liste: R36"});

        Grid()->SetRow(1);
        Mit_Dialog("H225, H319, H336");
        QCOMPARE(Codes(), QString("R36 R11 R67"));
        QCOMPARE(Grid()->Row(), 1);
        QCOMPARE(Meldungstexte().last(), QString("Nicht in die Liste aufgenommen:\nSchon in der Liste: R11, R36, R67"));
    }

    // The grid grows a row at a time as the add button lets it, to one row
    // more than the list.
    void raster_waechst()
    {
        Mit_Strg_V("H225, H301+H311+H331, H370, H319, H336, H315, H317, H350");
        QCOMPARE(Codes(), QString("R11 R25 R24 R23 R39/23/24/25 R36 R67 R38 R43 R45"));
        QCOMPARE(Grid()->RowCount(), 11);
        QCOMPARE(Grid()->Row(), 10);
        QVERIFY(meldungen.isEmpty());
    }

    // Cancelling the dialog adds nothing and says nothing.
    void abbrechen()
    {
        Mit_Dialog("H225", "BitBtn_Abbruch");
        QCOMPARE(Codes(), QString());
        QVERIFY(meldungen.isEmpty());
    }

    // The reasons say H → R before the evaluation's own, in the tooltip and
    // in the copied result, for the phrases the list holds when it is rated.
    void begruendung_folgt_der_liste()
    {
        const QString h225 = "H225 → R11 (CLP Anhang VII, ungünstigste Entsprechung)";
        const QString h319 = "H319 → R36 (CLP Anhang VII)";
        const QString h336 = "H336 → R67 (CLP Anhang VII)";
        Mit_Strg_V("H225, H319, H336");
        Satz_Hinzufuegen("R23");
        Berechnen();
        QStringList gruende = R_Gruende().split('\n');
        QCOMPARE(gruende.mid(0, 3), QStringList({h225, h319, h336}));
        QVERIFY2(gruende.size() > 3 && gruende[3].startsWith("R"), qPrintable(R_Gruende()));

        Aktiv();
        QGuiApplication::clipboard()->clear();
        Grid()->setFocus();
        QTest::keyClick(Grid(), Qt::Key_C, Qt::ControlModifier);
        QVERIFY2(QGuiApplication::clipboard()->text().contains("R-Sätze: " + h225 + "\nR-Sätze: " + h319),
                 qPrintable(QGuiApplication::clipboard()->text()));

        // R36 deleted: its reason goes with it.
        Grid()->SetRow(2);
        QTest::mouseClick(Control<QToolButton>("SpeedButton_R_Wert_Loeschen"), Qt::LeftButton);
        Berechnen();
        gruende = R_Gruende().split('\n');
        QCOMPARE(gruende.mid(0, 2), QStringList({h225, h336}));
        QVERIFY(!R_Gruende().contains("H319"));

        // After a reset, R11 added by hand comes from no H-statement.
        QTest::mouseClick(Control<QPushButton>("BitBtn_clear"), Qt::LeftButton);
        Satz_Hinzufuegen("R11");
        Berechnen();
        QVERIFY2(!R_Gruende().contains("H225"), qPrintable(R_Gruende()));

        // A statement without an R-phrase is named beside the phrases of its
        // text.
        Mit_Strg_V("H290, H319");
        Berechnen();
        QVERIFY2(R_Gruende().startsWith("H290: keine R-Entsprechung, nicht bewertet\n" + h319 + "\nR"),
                 qPrintable(R_Gruende()));
    }

    // Strg+V is bound once, and only on the list: in a field it is the
    // field's own.
    void jede_taste_einmal()
    {
        std::map<QString, QStringList> belegt;
        for (const QAction* aktion : fenster->findChildren<QAction*>())
            for (const QKeySequence& taste : aktion->shortcuts())
                belegt[taste.toString()] << aktion->objectName();
        for (const QShortcut* kurz : fenster->findChildren<QShortcut*>())
            belegt[kurz->key().toString()] << "QShortcut";
        for (const auto& [taste, wer] : belegt)
            QVERIFY2(wer.size() == 1, qPrintable(taste + ": " + wer.join(", ")));
        for (const char* taste : {"Ctrl+C", "Ctrl+V", "Esc"})
            QVERIFY2(belegt.count(QKeySequence(taste).toString()) == 1, taste);

        Aktiv();
        QGuiApplication::clipboard()->setText("H225");
        auto* mak = Control<TFnpNumericEdit>("FnpNumericEdit_MAK");
        mak->setFocus();
        QTest::keyClick(mak, Qt::Key_V, Qt::ControlModifier);
        QCOMPARE(Codes(), QString());
        QVERIFY(meldungen.isEmpty());
    }

    // The context menu's items and the dialog's controls are named, German,
    // and each letter chooses one thing.
    void namen_und_buchstaben()
    {
        QStringList texte;
        QStringList buchstaben;
        for (const QAction* aktion : Grid()->actions()) {
            texte << aktion->objectName() + "=" + aktion->text();
            buchstaben << QKeySequence::mnemonic(aktion->text()).toString();
        }
        QCOMPARE(texte, QStringList({"H_Saetze_Aus_Zwischenablage=Aus der &Zwischenablage einfügen",
                                     "H_Saetze_Einfuegen=&H-Sätze einfügen …"}));
        QCOMPARE(buchstaben, QStringList({"Alt+Z", "Alt+H"}));
        QCOMPARE(Grid()->contextMenuPolicy(), Qt::ActionsContextMenu);

        // What the dialog shows, gathered while it is open.
        QString titel;
        bool fokus_im_feld = false;
        QStringList namen;
        QStringList dialogbuchstaben;
        QString buddy;
        Im_Dialog([&](QDialog* dialog) {
            titel = dialog->objectName() + "=" + dialog->windowTitle();
            auto* feld = dialog->findChild<QPlainTextEdit*>("Memo_Text");
            fokus_im_feld = QTest::qWaitFor([feld] { return QApplication::focusWidget() == feld; });
            auto* label = dialog->findChild<QLabel*>("Label_Text");
            buddy = label->buddy() ? label->buddy()->objectName() : QString();
            dialogbuchstaben << QKeySequence::mnemonic(label->text()).toString();
            namen << QAccessible::queryAccessibleInterface(feld)->text(QAccessible::Name);
            for (const char* name : {"BitBtn_Einfuegen", "BitBtn_Abbruch"}) {
                auto* knopf = dialog->findChild<QPushButton*>(name);
                namen << QAccessible::queryAccessibleInterface(knopf)->text(QAccessible::Name);
                dialogbuchstaben << QKeySequence::mnemonic(knopf->text()).toString();
            }
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Escape);
        });
        QCOMPARE(titel, QString("TForm_H_Saetze_Einfuegen=H-Sätze einfügen"));
        QVERIFY(fokus_im_feld);
        QCOMPARE(buddy, QString("Memo_Text"));
        QCOMPARE(namen, QStringList({"Text aus dem Sicherheitsdatenblatt", "Einfügen", "Abbrechen"}));
        QCOMPARE(dialogbuchstaben, QStringList({"Alt+T", "Alt+E", ""}));
        // Esc cancels: nothing added, nothing said.
        QCOMPARE(Codes(), QString());
        QVERIFY(meldungen.isEmpty());
    }

    // Tab moves through the window as it always did; the additions take no
    // place in it.
    void tabulatorfolge()
    {
        Aktiv();
        Grid()->setFocus();
        QStringList folge;
        for (int i = 0; i < 10; ++i) {
            folge << QApplication::focusWidget()->objectName();
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        }
        QCOMPARE(folge, QStringList({"StringGrid_RWerte", "ComboBox_WGK", "BitBtn_Bew_Berechnen", "BitBtn_Schliessen",
                                     "FnpNumericEdit_Result", "BitBtn_clear", "ComboBox_EU", "FnpNumericEdit_TRK",
                                     "FnpNumericEdit_MAK", "StringGrid_RWerte"}));
    }
};

QBW_UI_TEST_MAIN(HSaetzeEinfuegenTest, Anwendung_Einrichten)
#include "test_h_saetze_einfuegen.moc"
