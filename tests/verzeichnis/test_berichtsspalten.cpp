// The report as the register: beside what is rated, its ranking carries the
// register's own columns of quantity, use, storage place, supplier and
// safety data sheet, found by their names or as chosen under "Angaben für
// Berichte", the H-statements in full, KMR and the data gaps.

#include "tests/verzeichnis/Fensterprobe.h"
#include "verzeichnis/Verzeichnisanwendung.h"

#include <QRegularExpression>
#include <QStatusBar>

namespace {

const QString H_Aceton =
    "H225 Flüssigkeit und Dampf leicht entzündbar. H319 Verursacht schwere Augenreizung. H336 Kann Schläfrigkeit "
    "und Benommenheit verursachen. EUH066 Wiederholter Kontakt kann zu spröder oder rissiger Haut führen.";

} // namespace

class BerichtsspaltenTest : public Fensterprobe {
    Q_OBJECT

    QString Register()
    {
        QString pfad = ordner.filePath("lager.csv");
        Schreiben(pfad,
                  "Nr;Produkt;CAS-Nr.;Menge (kg);Arbeitsbereich;Lagerort;Lieferant;SDB-Datum;WGK;H-Sätze;"
                  "Bemerkung\n"
                  "1;Aceton;67-64-1;250;Labor 3;Schrank A2;Chemiehandel Nord;12.03.2021;1;" +
                      H_Aceton.toUtf8() +
                      ";Abzug\n"
                      "2;Dichlormethan;75-09-2;40;Entfettung;Giftschrank;Chemiehandel Nord;01.02.2020;;H315 "
                      "H319 H336 H351;Ersatz prüfen\n"
                      "3;Neustoff;;5;Werkstatt;Regal 1;;;2;;\n");
        return pfad;
    }

    QString Status() { return Control<QStatusBar>("Statusleiste")->currentMessage(); }

    // The report of the register shown, its ranking's text as laid out.
    QString Rangliste(const QString& name)
    {
        Datei_Nennen(name);
        QTest::keySequence(fenster.get(), QKeySequence("Ctrl+P"));
        const QString pdf = ordner.filePath(name);
        if (!QTest::qWaitFor([&] { return Status() == "Bericht gespeichert: " + pdf; }, 30000))
            return "no report: " + Status();
        const QString text = Pdf_Text(pdf);
        const qsizetype anfang = text.indexOf("Rangliste");
        return text.mid(anfang, text.indexOf("Ausgewählte Stoffe") - anfang);
    }

private slots:
    // Found by their names: the columns in the order a reader looks for
    // them, the H-statements whole, KMR and the gaps for each row; the
    // register's other columns stay out.
    void gefunden()
    {
        QVERIFY(Oeffnen(Register()));
        Angaben_Geben();
        const QString rangliste = Rangliste("lager.pdf");
        // The heading "Menge (kg)" may take two lines.
        for (const char* zeile :
             {"Produkt +CAS-Nr\\. +(Menge )?\\(kg\\) +Arbeitsbereich +Lagerort +Lieferant +SDB-Datum +WGK +H-Sätze "
              "+MAK-Norm",
              "Aceton +67-64-1 +250 +Labor 3 +Schrank A2 +Chemiehandel +12\\.03\\.2021 +1 +H225",
              "Dichlormethan +75-09-2 +40 +Entfettung +Giftschrank +Chemiehandel +01\\.02\\.2020 +H315 H319"})
            QVERIFY2(rangliste.contains(QRegularExpression(zeile)), qPrintable(QString(zeile) + "\n" + rangliste));
        for (const QString& wort : H_Aceton.split(' '))
            QVERIFY2(rangliste.contains(wort), qPrintable(wort));
        QVERIFY(!rangliste.contains("…"));
        // KMR and the gaps after QBW: Dichlormethan by H351, without a WGK;
        // Neustoff without a classification.
        for (const char* zeile : {"QBW +KMR +Datenlücken +Fehler", "Aceton .*[0-9] +nein *\\n",
                                  "Dichlormethan .*[0-9] +ja +WGK", "Neustoff .*[0-9] +nein +Einstufung"})
            QVERIFY2(rangliste.contains(QRegularExpression(zeile)), qPrintable(QString(zeile) + "\n" + rangliste));
        QVERIFY(!rangliste.contains("Bemerkung"));
        QVERIFY(!rangliste.contains("Ersatz prüfen"));
    }

    // Chosen under "Angaben für Berichte": the dialog proposes what the
    // names find, the user's choice is what the report carries, and the
    // dialog shows it again the next time.
    void gewaehlt()
    {
        QVERIFY(Oeffnen(Register()));
        QString vorgeschlagen;
        Sobald<Berichtsangaben>([&vorgeschlagen](Berichtsangaben* dialog) {
            dialog->findChild<QLineEdit*>("Betrieb")->setText("Muster GmbH");
            auto* menge = dialog->findChild<QComboBox*>("Spalte_Menge");
            auto* lagerort = dialog->findChild<QComboBox*>("Spalte_Lagerort");
            vorgeschlagen = menge->currentText() + " | " + lagerort->currentText();
            menge->setFocus();
            QTest::keyClick(menge, Qt::Key_Home);
            lagerort->setFocus();
            QTest::keyClick(lagerort, Qt::Key_End);
            QTest::mouseClick(dialog->findChild<QPushButton*>("Uebernehmen"), Qt::LeftButton);
        });
        Im_Menue(Qt::Key_D, Qt::Key_A);
        QTRY_VERIFY(!vorgeschlagen.isEmpty());
        QCOMPARE(vorgeschlagen, QString("Menge (kg) | Lagerort"));
        fenster->activateWindow();
        QTRY_COMPARE(QApplication::activeWindow(), fenster.get());

        const QString rangliste = Rangliste("gewaehlt.pdf");
        QVERIFY2(rangliste.contains(QRegularExpression("Produkt +CAS-Nr\\. +Arbeitsbereich +Bemerkung +Lieferant")),
                 qPrintable(rangliste));
        QVERIFY(rangliste.contains("Ersatz prüfen"));
        for (const char* fort : {"Menge", "Lagerort", "Schrank A2", "Giftschrank"})
            QVERIFY2(!rangliste.contains(fort), fort);

        fenster->activateWindow();
        QTRY_COMPARE(QApplication::activeWindow(), fenster.get());
        QString wieder;
        Sobald<Berichtsangaben>([&wieder](Berichtsangaben* dialog) {
            wieder = dialog->findChild<QComboBox*>("Spalte_Menge")->currentText() + " | " +
                     dialog->findChild<QComboBox*>("Spalte_Lagerort")->currentText();
            dialog->reject();
        });
        Im_Menue(Qt::Key_D, Qt::Key_A);
        QTRY_COMPARE(wieder, QString("(keine) | Bemerkung"));
    }
};

QBW_UI_TEST_MAIN(BerichtsspaltenTest, Verzeichnisanwendung_Einrichten)
#include "test_berichtsspalten.moc"
