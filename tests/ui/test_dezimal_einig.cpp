// The window and qbw read the decimal separator by one rule: under the same
// regional settings they write the same numbers the same way. ctest runs
// this under a comma locale, a point locale and en_DK, where the C library
// and Qt's own data once disagreed.

#include "tests/ui/UiTest.h"
#include "ui/Anwendung.h"
#include "ui/FnpNumericEdit.h"
#include "ui/R_Wert_Wahl_Inet.h"
#include "ui/Single_Inet.h"

#include <QComboBox>
#include <QLabel>
#include <QProcess>
#include <QPushButton>

class DezimalEinigTest : public QObject {
    Q_OBJECT

    static QString Qbw(const QStringList& argumente, const QByteArray& eingabe = {})
    {
        QProcess qbw;
        qbw.start(QBW_PROGRAMM, argumente);
        qbw.write(eingabe);
        qbw.closeWriteChannel();
        if (!qbw.waitForFinished(10000))
            qFatal("qbw did not finish");
        return QString::fromUtf8(qbw.readAllStandardOutput());
    }

private slots:
    void Trennzeichen_der_Umgebung()
    {
        const QByteArray lokal = qgetenv("LC_ALL");
        const QChar erwartet = lokal.startsWith("de_DE") || lokal.startsWith("en_DK") ? ',' : '.';
        QCOMPARE(Als_QChar(Regionales_Dezimalzeichen()), erwartet);
    }

    void Fenster_und_qbw_schreiben_gleich()
    {
        TForm_Einzelstoff fenster(Regionales_Dezimalzeichen());
        fenster.show();
        fenster.findChild<TFnpNumericEdit*>("FnpNumericEdit_MAK")->SetValue(12.5);
        fenster.findChild<QComboBox*>("ComboBox_EU")->setCurrentIndex(1);
        fenster.findChild<QComboBox*>("ComboBox_WGK")->setCurrentIndex(3);
        fenster.findChild<QPushButton*>("BitBtn_Bew_Berechnen")->click();
        const auto label = [&fenster](const char* name) { return fenster.findChild<QLabel*>(name)->text(); };

        const QString mak = QString("12") + Als_QChar(Regionales_Dezimalzeichen()) + "5";
        const QString aus = Qbw({"bewerten"}, ("Stoff;MAK;EU;WGK;R-Sätze\nX;" + mak + ";3;3;\n").toUtf8());
        const QStringList felder = aus.section('\n', 1, 1).split(';');
        QCOMPARE(felder.size(), 13);
        QCOMPARE(felder[5], label("Label_BewBer_MAK"));
        QCOMPARE(felder[8], label("Label_BewBer_Bew_MAK"));
        QCOMPARE(felder[9], label("Label_BewBer_Bew_WGK"));
        QCOMPARE(felder[11], fenster.findChild<TFnpNumericEdit*>("FnpNumericEdit_Result")->text());
        QCOMPARE(felder[11], Lokal("45,5767"));

        QVERIFY(Qbw({"katalog"}).contains(Lokal(";6,40000009536743;")));
    }
};

QBW_UI_TEST_MAIN(DezimalEinigTest, Anwendung_Einrichten)
#include "test_dezimal_einig.moc"
