/*
 * Drives a TFnpNumericEdit with simulated keys, pastes and direct calls, then compares the shown
 * text and, in several tests, the number from Value(). The table-driven tests get their rows from
 * the matching _data slot, which Qt Test calls first. Each test builds its own field and sets
 * separator and decimals before acting on it, so the clipboard is the one thing they share.
 * Together the rows fix the editing rule: digits are inserted in the integer part but overwrite in
 * the fraction, which keeps the number of decimals constant.
 */
#include "tests/ui/UiTest.h"
#include "ui/Anwendung.h"
#include "ui/FnpNumericEdit.h"

#include <QClipboard>
#include <QGuiApplication>

namespace {

// Keys as one string: '<' Backspace, '>' Delete, 'H' Home, 'E' End, 'L' and
// 'R' the arrows, ',' the locale's decimal separator, '~' the other one
// (which is not a separator here); everything else is typed as it stands.
void Tippen(QWidget* feld, const QString& tasten)
{
    // The separator is looked up at run time so that the same key strings work in differing
    // locales. Where it is ',', a ',' types ',' and '~' types '.'; where it is '.', the two swap.
    const QChar dezimal = Als_QChar(Regionales_Dezimalzeichen());
    const QChar anderer = dezimal == ',' ? QChar('.') : QChar(',');
    for (QChar taste : tasten) {
        switch (taste.unicode()) {
        case '<': QTest::keyClick(feld, Qt::Key_Backspace); break;
        case '>': QTest::keyClick(feld, Qt::Key_Delete); break;
        case 'H': QTest::keyClick(feld, Qt::Key_Home); break;
        case 'E': QTest::keyClick(feld, Qt::Key_End); break;
        case 'L': QTest::keyClick(feld, Qt::Key_Left); break;
        case 'R': QTest::keyClick(feld, Qt::Key_Right); break;
        case ',': QTest::keyClick(feld, dezimal.toLatin1()); break;
        case '~': QTest::keyClick(feld, anderer.toLatin1()); break;
        // Capital H, E, L and R are taken as commands above, so a key string cannot type them as
        // letters.
        default: QTest::keyClick(feld, taste.toLatin1()); break;
        }
    }
}

} // namespace

class NumericEditTest : public QObject {
    Q_OBJECT

private slots:
    void tippen_data()
    {
        // With allesMarkiert the whole text is selected before typing, as after entering by Tab.
        // Without it the cursor stands at the end, so rows that work at the front begin with 'H'.
        QTest::addColumn<double>("start");
        QTest::addColumn<bool>("allesMarkiert");
        QTest::addColumn<QString>("tasten");
        QTest::addColumn<QString>("text");
        QTest::addColumn<double>("wert");

        // The 1 replaces the selection, the 2 is inserted behind it, the separator key moves the
        // cursor into the fraction, and the 5 overwrites its first zero.
        QTest::newRow("nach Tab: 12,5") << 0.0 << true << "12,5"
                                        << "12,500000" << 12.5;
        QTest::newRow("Ziffer ersetzt die einzelne 0") << 0.0 << true << "7"
                                                       << "7,000000" << 7.0;
        QTest::newRow("fuehrende Nullen entfallen") << 0.0 << true << "007"
                                                    << "7,000000" << 7.0;
        QTest::newRow("Nachkomma ueberschreiben") << 0.0 << true << "1,234567"
                                                  << "1,234567" << 1.234567;
        // After the sixth decimal the cursor is at the end, so 7 and 8 are dropped. The value is
        // cut off there, not rounded.
        QTest::newRow("Nachkomma voll, weitere ignoriert") << 0.0 << true << "1,12345678"
                                                           << "1,123456" << 1.123456;
        QTest::newRow("Minus wechselt Vorzeichen") << 0.0 << true << "5-"
                                                   << "-5,000000" << -5.0;
        QTest::newRow("Minus zweimal") << 0.0 << true << "5--"
                                       << "5,000000" << 5.0;
        // The selection gives way to zero and the sign stays, ready for the digits of the next
        // number. Only the text check can see this, since -0.0 and 0.0 compare equal.
        QTest::newRow("Minus ersetzt Markierung") << 12.5 << true << "-"
                                                  << "-0,000000" << -0.0;
        QTest::newRow("Minus zuerst") << 0.0 << true << "-5,25"
                                      << "-5,250000" << -5.25;
        // Removing the 5 would leave five decimals, so Backspace writes a 0 in its place: 1,250000
        // becomes 1,200000.
        QTest::newRow("Backspace im Nachkomma nullt") << 0.0 << true << "1,25<"
                                                      << "1,200000" << 1.2;
        QTest::newRow("Backspace im Ganzteil loescht") << 0.0 << true << "123<"
                                                       << "12,000000" << 12.0;
        // The first Backspace removes the 1 and a 0 fills the gap; the second finds only that 0
        // and leaves it.
        QTest::newRow("Ganzteil nie leer") << 0.0 << true << "1<<"
                                           << "0,000000" << 0.0;
        // Backspace steps back over the separator without deleting it, so the 3 lands in the
        // integer part behind 12.
        QTest::newRow("Backspace ueber Trenner") << 0.0 << true << "12,<3"
                                                 << "123,000000" << 123.0;
        QTest::newRow("Entf im Ganzteil") << 12.5 << false << "H>"
                                          << "2,500000" << 2.5;
        QTest::newRow("Entf zweimal") << 12.5 << false << "H>>"
                                      << "0,500000" << 0.5;
        // Two steps right put the cursor just before the separator. The first Delete only crosses
        // it, the second turns the 5 into 0.
        QTest::newRow("Entf ueber Trenner nullt Nachkomma") << 12.5 << false << "HRR>>"
                                                            << "12,000000" << 12.0;
        QTest::newRow("Entf am Ende nichts") << 12.5 << false << "E>"
                                             << "12,500000" << 12.5;
        QTest::newRow("Buchstaben ignoriert") << 0.0 << true << "1a2 b"
                                              << "12,000000" << 12.0;
        // The other separator is dropped rather than read as a decimal point, so the 5 continues
        // the integer part and gives 15.
        QTest::newRow("anderer Trenner ignoriert") << 0.0 << true << "1~5"
                                                   << "15,000000" << 15.0;
        // Replacing the selection clears the old fraction too: the result is 3,000000, not
        // 3,500000.
        QTest::newRow("Markierung wird ersetzt") << 12.5 << true << "3"
                                                 << "3,000000" << 3.0;
        QTest::newRow("Einfuegen am Anfang") << 12.5 << false << "H9"
                                             << "912,500000" << 912.5;
        QTest::newRow("Ziffer am Ende ignoriert") << 12.5 << false << "E9"
                                                  << "12,500000" << 12.5;
        // The sixteenth digit, the final 6, is dropped. A double holds 15 significant decimal
        // digits reliably, so an integer part of that length survives the conversion.
        QTest::newRow("hoechstens 15 Ganzstellen") << 0.0 << true << "1234567890123456"
                                                   << "123456789012345,000000" << 123456789012345.0;
        QTest::newRow("Null vor Ziffern entfaellt") << 5.0 << false << "H0"
                                                    << "5,000000" << 5.0;
    }

    void tippen()
    {
        QFETCH(double, start);
        QFETCH(bool, allesMarkiert);
        QFETCH(QString, tasten);
        QFETCH(QString, text);
        QFETCH(double, wert);

        TFnpNumericEdit feld;

        feld.SetDezimalzeichen(Regionales_Dezimalzeichen());
        feld.SetDecimals(6);
        feld.SetValue(start);
        feld.show();
        feld.setFocus();
        // Selection and cursor are set after the focus, so the starting state does not depend on
        // what gaining focus does to them.
        if (allesMarkiert)
            feld.selectAll();
        else
            feld.setCursorPosition(feld.text().size());

        Tippen(&feld, tasten);

        QCOMPARE(feld.text(), Lokal(text));
        // Versuch holds either a value or an error, so it has to be tested before it is
        // dereferenced.
        const Versuch<double> gelesen = feld.Value();
        QVERIFY(gelesen);
        QCOMPARE(*gelesen, wert);
    }

    void wert_data()
    {
        QTest::addColumn<int>("decimals");
        QTest::addColumn<double>("wert");
        QTest::addColumn<QString>("text");
        // The value read back comes from the rounded text, so it differs from the one set wherever
        // the decimals cannot hold it: 18.951105935809288 with four decimals shows 18,9511 and
        // reads 18.9511.
        QTest::addColumn<double>("gelesen");

        QTest::newRow("0 mit 6") << 6 << 0.0 << "0,000000" << 0.0;
        QTest::newRow("0 mit 4") << 4 << 0.0 << "0,0000" << 0.0;
        QTest::newRow("12,5") << 6 << 12.5 << "12,500000" << 12.5;
        QTest::newRow("0,0001") << 6 << 0.0001 << "0,000100" << 0.0001;
        QTest::newRow("1234,567") << 6 << 1234.567 << "1234,567000" << 1234.567;
        QTest::newRow("QBW des Beispiels") << 4 << 18.951105935809288 << "18,9511" << 18.9511;
        QTest::newRow("100") << 4 << 100.0 << "100,0000" << 100.0;
        QTest::newRow("negativ") << 6 << -2.5 << "-2,500000" << -2.5;
        QTest::newRow("gerundet") << 4 << 0.00005 << "0,0001" << 0.0001;
    }

    void wert()
    {
        QFETCH(int, decimals);
        QFETCH(double, wert);
        QFETCH(QString, text);
        QFETCH(double, gelesen);

        TFnpNumericEdit feld;

        feld.SetDezimalzeichen(Regionales_Dezimalzeichen());
        feld.SetDecimals(decimals);
        feld.SetValue(wert);
        QCOMPARE(feld.text(), Lokal(text));
        const Versuch<double> wert_gelesen = feld.Value();
        QVERIFY(wert_gelesen);
        QCOMPARE(*wert_gelesen, gelesen);
        // alignment() also carries the vertical flag, so the horizontal part is masked out before
        // comparing.
        QCOMPARE(feld.alignment() & Qt::AlignRight, Qt::AlignRight);
    }

    void einfuegen_data()
    {
        QTest::addColumn<QString>("ablage");
        QTest::addColumn<QString>("text");

        QTest::newRow("Zahl im Format") << Lokal("12,5") << "12,500000";
        // Pasted text is read as a number and then written in the field's own format, so an
        // exponent is accepted but does not stay: 1e-3 becomes 0,001000.
        QTest::newRow("Exponent") << "1e-3"
                                  << "0,001000";
        QTest::newRow("mit Leerraum") << " 7 "
                                      << "7,000000";
        QTest::newRow("Text abgewiesen") << "abc"
                                         << "3,000000";
        QTest::newRow("leer abgewiesen") << ""
                                         << "3,000000";
        QTest::newRow("zwei Zahlen abgewiesen") << "1 2"
                                                << "3,000000";
    }

    void einfuegen()
    {
        QFETCH(QString, ablage);
        QFETCH(QString, text);

        TFnpNumericEdit feld;

        feld.SetDezimalzeichen(Regionales_Dezimalzeichen());
        feld.SetDecimals(6);
        // The 3 is what a rejected paste must leave standing. An accepted one replaces it whole,
        // so 12,5 gives 12,500000 with nothing of the 3 left.
        feld.SetValue(3);
        feld.show();
        feld.setFocus();
        QGuiApplication::clipboard()->setText(ablage);
        QTest::keySequence(&feld, QKeySequence::Paste);
        QCOMPARE(feld.text(), Lokal(text));
    }

    void ausschneiden_und_rueckgaengig_aendern_nichts()
    {
        TFnpNumericEdit feld;
        feld.SetDezimalzeichen(Regionales_Dezimalzeichen());
        feld.SetDecimals(6);
        feld.SetValue(12.5);
        feld.show();
        feld.setFocus();
        feld.selectAll();
        QTest::keySequence(&feld, QKeySequence::Cut);
        QCOMPARE(feld.text(), Lokal("12,500000"));
        // The 3 replaces the whole number, which shows that the selection outlived the cut; at the
        // end of the text the digit would have been ignored. Undo then must not bring 12,5 back.
        Tippen(&feld, "3");
        QTest::keySequence(&feld, QKeySequence::Undo);
        QCOMPARE(feld.text(), Lokal("3,000000"));
    }

    // The line edit's own editing bindings (deleting words, the line's end,
    // undo) cannot leave the pattern.
    void eigene_tastenbelegungen_aendern_nichts()
    {
        TFnpNumericEdit feld;
        feld.SetDezimalzeichen(Regionales_Dezimalzeichen());
        feld.SetDecimals(6);
        feld.SetValue(123.5);
        feld.show();
        feld.setFocus();
        // Between the 2 and the 3 there is text on both sides, so deleting in either direction
        // would show.
        feld.setCursorPosition(2);
        for (const QKeySequence::StandardKey taste :
             {QKeySequence::DeleteStartOfWord, QKeySequence::DeleteEndOfWord, QKeySequence::DeleteEndOfLine,
              QKeySequence::DeleteCompleteLine, QKeySequence::Undo, QKeySequence::Redo})
            QTest::keySequence(&feld, taste);
        // Standard keys map to different key combinations by platform, and some to none, so these
        // three are pressed literally as well.
        QTest::keyClick(&feld, Qt::Key_Backspace, Qt::ControlModifier);
        QTest::keyClick(&feld, Qt::Key_H, Qt::ControlModifier);
        QTest::keyClick(&feld, Qt::Key_K, Qt::ControlModifier);
        QCOMPARE(feld.text(), Lokal("123,500000"));
        QCOMPARE(feld.cursorPosition(), 2);
    }

    void schreibgeschuetzt_nimmt_nichts_an()
    {
        TFnpNumericEdit feld;
        feld.SetDezimalzeichen(Regionales_Dezimalzeichen());
        feld.SetDecimals(4);
        feld.setReadOnly(true);
        // Read-only blocks the user's input but not the program's: SetValue() still changes the
        // text after setReadOnly(true).
        feld.SetValue(18.951106);
        feld.show();
        feld.setFocus();
        feld.selectAll();
        Tippen(&feld, "12,5<>-");
        // The clipboard holds a valid number, so read-only is the only reason left for refusing
        // it.
        QGuiApplication::clipboard()->setText("7");
        QTest::keySequence(&feld, QKeySequence::Paste);
        QCOMPARE(feld.text(), Lokal("18,9511"));
    }

    void unlesbarer_text_meldet_fehler()
    {
        TFnpNumericEdit feld;
        feld.SetDezimalzeichen(Regionales_Dezimalzeichen());
        feld.SetDecimals(6);
        // setText() puts in text that typing could not produce. Value() must then report an error
        // that quotes it, instead of returning 0.
        feld.setText("abc");
        const Versuch<double> gelesen = feld.Value();
        QVERIFY(!gelesen);
        QCOMPARE(QString::fromStdString(gelesen.Meldung()), QString("'abc' ist kein gültiger Gleitkommawert"));
    }

    void fremder_text_wird_beim_tippen_zu_null()
    {
        TFnpNumericEdit feld;
        feld.SetDezimalzeichen(Regionales_Dezimalzeichen());
        feld.SetDecimals(6);
        feld.setText("abc");
        feld.show();
        feld.setFocus();
        feld.setCursorPosition(0);
        // Text that is no number counts as 0 once a key arrives, and the 4 then replaces that 0 as
        // in an ordinary field.
        Tippen(&feld, "4");
        QCOMPARE(feld.text(), Lokal("4,000000"));
    }
};

// The .moc include that follows is needed because a Q_OBJECT class is defined in this source file,
// so its meta-object code has to be compiled here.
QBW_UI_TEST_MAIN(NumericEditTest, Anwendung_Einrichten)
#include "test_numeric_edit.moc"
