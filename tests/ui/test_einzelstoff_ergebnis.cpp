// The calculator's results and their reasons: the worked example through
// the controls, the classes read from the lists, the reasons in the
// tooltips, the result copied, and a result that stays until the next
// calculation.

#include "tests/ui/Einzelstoffprobe.h"
#include "ui/Anwendung.h"

#include <QAction>
#include <QClipboard>
#include <QComboBox>
#include <QMimeData>
#include <QRegularExpression>

namespace {

// A text with '#' where the locale's decimal separator goes; the commas
// that join codes stay.
QString Dezimal(QString text)
{
    // A '#' marker is needed because Lokal() would replace each comma: under a point locale
    // "R23,R51/53" would turn into "R23.R51/53".
    return text.replace(QChar('#'), Als_QChar(Regionales_Dezimalzeichen()));
}

} // namespace

// The inherited init() builds a new window and dialog before each test function and each data row,
// so no slot relies on what another left behind.
class EinzelstoffErgebnisTest : public Einzelstoffprobe {
    Q_OBJECT

    // The worked example, entered through the controls.
    void Beispiel_Berechnen()
    {
        // List positions are not classes: EU entry 1 is class 3, while WGK entry 2 is class 2. The
        // catalogue indices 28, 105, 11 and 52 are R23, R51/53, R11 and R36/38, and the result
        // panel names them in the order they are added.
        MAK_Tippen("12,5");
        Control<QComboBox>("ComboBox_EU")->setCurrentIndex(1);
        Control<QComboBox>("ComboBox_WGK")->setCurrentIndex(2);
        for (int index : {28, 105, 11, 52})
            Hinzufuegen(index);
        Berechnen();
    }

private slots:
    void beispiel_ueber_die_bedienelemente()
    {
        MAK_Tippen("12,5");
        // The field already shows six decimals here, before another control has taken the focus.
        QCOMPARE(Control<TFnpNumericEdit>("FnpNumericEdit_MAK")->text(), Lokal("12,500000"));
        Control<QComboBox>("ComboBox_EU")->setCurrentIndex(1);
        Control<QComboBox>("ComboBox_WGK")->setCurrentIndex(2);
        for (int index : {28, 105, 11, 52})
            Hinzufuegen(index);
        // Liste() also compares each row's code with the catalogue and returns a sentence instead
        // of the indices on a mismatch, so a failure here prints its cause.
        QCOMPARE(Liste(), QString("28,105,11,52"));
        // Row 0 holds the headings, so row 2 is the second phrase added, index 105.
        QCOMPARE(Grid()->Cells(1, 2), QString("R51/53"));

        Berechnen();

        // The label joins the MAK value, at two decimals, with the EU class read from the chosen
        // entry.
        QCOMPARE(Label("Label_BewBer_MAK"), Lokal("12,50 /EU= 3"));
        QCOMPARE(Label("Label_BewBer_WGK"), QString("2"));
        QCOMPARE(Label("Label_BewBer_R_Werte"), QString("R23,R51/53,R11,R36/38"));
        // 12,5 alone gives log10(10000 / 12,5) = 2,90; EU class 3 raises that to 6,00, and the
        // 5,00 of R23 is too small to change it.
        QCOMPARE(Label("Label_BewBer_Bew_MAK"), Lokal("6,00"));
        QCOMPARE(Label("Label_BewBer_Bew_WGK"), Lokal("5,31"));
        QCOMPARE(Label("Label_BewBer_Bew_R"), Lokal("3,00"));
        // The exponents as displayed, 6,00, 5,31 and 3,00, give only about 18,950. The last digits
        // therefore depend on the scores before rounding.
        QCOMPARE(Control<TFnpNumericEdit>("FnpNumericEdit_Result")->text(), Lokal("18,9511"));
        // The right column keeps its right edge as its texts change.
        QCOMPARE(Control<QLabel>("Label_BewBer_Bew_R")->geometry().right() + 1, 545);
        QVERIFY(meldungen.isEmpty());
    }

    void begruendung_als_tooltip()
    {
        Beispiel_Berechnen();
        // One line for each step, in the order applied. A phrase that belongs to the axis is
        // listed even when it changes nothing, as R23 is here.
        QCOMPARE(Control<QLabel>("Label_BewBer_Bew_MAK")->toolTip(),
                 Dezimal("MAK-Wert 12#5 mg/m³: log10(10000 / 12#5) = 2#90\nEU-Klasse 3 ersetzt 2#90 durch 6#00\n"
                         "R23: 5#00 – nicht größer"));
        QCOMPARE(Control<QLabel>("Label_BewBer_Bew_WGK")->toolTip(),
                 Dezimal("WGK 2: 5#00\nR51/53: 5#31 – ersetzt 5#00"));
        QCOMPARE(Control<QLabel>("Label_BewBer_Bew_R")->toolTip(), Dezimal("R11 (2#00), R36/38 (2#62) zusammen: 3#00"));
        // Subtracting 3 above and below the line fixes the scale: three scores of 0 give 0, three
        // scores of 7 give 100.
        QCOMPARE(Control<TFnpNumericEdit>("FnpNumericEdit_Result")->toolTip(),
                 Dezimal("QBW = 100 · (e^6#00 + e^5#31 + e^3#00 − 3) / (3 · e^7 − 3) = 18#9511"));
        // The panel itself is as it always was.
        QCOMPARE(Label("Label_BewBer_Bew_MAK"), Dezimal("6#00"));
        QCOMPARE(Control<QLabel>("Label_BewBer_Bew_MAK")->geometry().right() + 1, 545);

        // Resetting must take the reasons away too, or the tooltips would explain numbers no
        // longer displayed.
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
        // First comes a tab-separated table of name, input and score, then the tooltip lines with
        // their axis in front, and the formula last. '#' marks only decimal separators, so the
        // commas between the R-phrases stay commas in either locale.
        const QString erwartet = Dezimal(
            "QBW\t18#9511\nMAK\t12#50 /EU= 3\t6#00\nWGK\t2\t5#31\nR-Sätze\tR23,R51/53,R11,R36/38\t3#00\n"
            "MAK: MAK-Wert 12#5 mg/m³: log10(10000 / 12#5) = 2#90\nMAK: EU-Klasse 3 ersetzt 2#90 durch 6#00\n"
            "MAK: R23: 5#00 – nicht größer\nWGK: WGK 2: 5#00\nWGK: R51/53: 5#31 – ersetzt 5#00\n"
            "R-Sätze: R11 (2#00), R36/38 (2#62) zusammen: 3#00\n"
            "QBW = 100 · (e^6#00 + e^5#31 + e^3#00 − 3) / (3 · e^7 − 3) = 18#9511\n");
        // These controls differ in kind: two edit fields, a grid, a drop-down list and a button.
        // Each could treat Ctrl+C in its own way.
        for (const char* fokus : {"FnpNumericEdit_MAK", "FnpNumericEdit_Result", "StringGrid_RWerte", "ComboBox_EU",
                                  "BitBtn_Bew_Berechnen"}) {
            // Without clearing, the text copied in the previous round would satisfy this one.
            QGuiApplication::clipboard()->clear();
            QWidget* control = Control<QWidget>(fokus);
            control->setFocus();
            // Selected text would be copied by the field itself, so the selection has to go before
            // the key is sent.
            if (auto* feld = qobject_cast<QLineEdit*>(control))
                feld->deselect();
            QTest::keyClick(control, Qt::Key_C, Qt::ControlModifier);
            // A head line says what and when; the table below is unchanged.
            const QString text = QGuiApplication::clipboard()->text();
            // The first line carries the version and the time of copying, so it can only be
            // matched by pattern; everything after its line break is compared exactly.
            const QString kopf = text.section('\n', 0, 0);
            QVERIFY2(QRegularExpression("^QBW-Rechner \\d+\\.\\d+\\.\\d+, \\d\\d\\.\\d\\d\\.\\d{4} \\d\\d:\\d\\d$")
                         .match(kopf)
                         .hasMatch(),
                     qPrintable(kopf));
            QCOMPARE(text.section('\n', 1), erwartet);
        }
        // The clipboard still holds the last round's copy, which must offer the table as HTML
        // besides the plain text.
        QVERIFY(QGuiApplication::clipboard()->mimeData()->html().contains(Dezimal("<td>12#50 /EU= 3</td>")));

        auto* mak = Control<TFnpNumericEdit>("FnpNumericEdit_MAK");
        mak->setFocus();
        mak->selectAll();
        // With a selection the field wins: its own text with six decimals arrives, not the 12,50
        // of the panel.
        QTest::keyClick(mak, Qt::Key_C, Qt::ControlModifier);
        QCOMPARE(QGuiApplication::clipboard()->text(), Dezimal("12#500000"));

        // The same from the context menus of the panel and the result field.
        for (const char* name : {"Panel_Result", "FnpNumericEdit_Result"}) {
            const QList<QAction*> aktionen = Control<QWidget>(name)->actions();
            QCOMPARE(aktionen.size(), 1);
            QCOMPARE(aktionen.front()->text(), QString("Ergebnis kopieren"));
        }
        // Under this policy Qt builds the context menu from the widget's actions(), so the single
        // action checked above is the whole menu.
        QCOMPARE(Control<QWidget>("Panel_Result")->contextMenuPolicy(), Qt::ActionsContextMenu);
    }

    void klasse_aus_dem_ersten_zeichen_data()
    {
        // The first two columns are list positions to select, the other three the label texts
        // expected after calculating.
        QTest::addColumn<int>("eu");
        QTest::addColumn<int>("wgk");
        QTest::addColumn<QString>("mak");
        QTest::addColumn<QString>("bewMak");
        QTest::addColumn<QString>("bewWgk");

        // The row names count entries from one, the data from zero. The EU list runs downwards, so
        // position 1 is class 3 and position 3 is class 1; taking the position for the class would
        // swap the two. "-" stands for the MAK value left at zero.
        QTest::newRow("EU Eintrag 2 ist Klasse 3") << 1 << 0 << "- /EU= 3"
                                                   << "6,00"
                                                   << "0,00";
        QTest::newRow("EU Eintrag 3 ist Klasse 2") << 2 << 0 << "- /EU= 2"
                                                   << "7,00"
                                                   << "0,00";
        QTest::newRow("EU Eintrag 4 ist Klasse 1") << 3 << 0 << "- /EU= 1"
                                                   << "7,00"
                                                   << "0,00";
        // In the WGK list position and class agree, which lets the test expect
        // QString::number(wgk) in the label.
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
        // log10(10000 / 1) = 4,00, a score that the later inputs would visibly change.
        MAK_Tippen("1");
        Berechnen();
        QCOMPARE(Label("Label_BewBer_Bew_MAK"), Lokal("4,00"));
        const QString qbw = Control<TFnpNumericEdit>("FnpNumericEdit_Result")->text();

        // Three inputs change without a calculation in between; the panel must go on showing the
        // old input, 1,00, beside the old scores.
        MAK_Tippen("1000");
        Control<QComboBox>("ComboBox_WGK")->setCurrentIndex(3);
        Hinzufuegen(35);
        QCOMPARE(Label("Label_BewBer_Bew_MAK"), Lokal("4,00"));
        QCOMPARE(Label("Label_BewBer_MAK"), Lokal("1,00"));
        QCOMPARE(Control<TFnpNumericEdit>("FnpNumericEdit_Result")->text(), qbw);

        Berechnen();
        // 1000 alone would score log10(10000 / 1000) = 1,00 and no EU class is chosen, so the 7,00
        // comes from the phrase just added.
        QCOMPARE(Label("Label_BewBer_Bew_MAK"), Lokal("7,00"));
    }
};

// The macro runs Anwendung_Einrichten before it creates the test object. Since Q_OBJECT stands in
// a .cpp here, the moc output has to be included after the class.
QBW_UI_TEST_MAIN(EinzelstoffErgebnisTest, Anwendung_Einrichten)
#include "test_einzelstoff_ergebnis.moc"
