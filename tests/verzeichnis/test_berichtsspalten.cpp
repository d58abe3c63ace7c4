// The report as the register: beside what is rated, its ranking carries the
// register's own columns of quantity, use, storage place, supplier and
// safety data sheet, found by their names or as chosen under "Angaben für
// Berichte", the H-statements in full, KMR and the data gaps.

#include "tests/verzeichnis/Fensterprobe.h"
#include "verzeichnis/Berichtsspalten.h"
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
    void finden_data()
    {
        QTest::addColumn<QStringList>("kopf");
        QTest::addColumn<QStringList>("gefunden"); // each kind's column, "" for none
        QTest::newRow("Namen und Einheiten")
            << QStringList{"Stoff", "JAHRESMENGE [t/a]", "Verwendung", "Lager ort", "Hersteller / Lieferant", "SDB"}
            << QStringList{"JAHRESMENGE [t/a]", "Verwendung", "Lager ort", "Hersteller / Lieferant", "SDB"};
        QTest::newRow("der erste Name zuerst")
            << QStringList{"Jahresmenge", "Verwendung", "Menge", "Arbeitsbereich", "Lieferant", "Hersteller"}
            << QStringList{"Menge", "Arbeitsbereich", "", "Hersteller", ""};
        QTest::newRow("nur ähnlich") << QStringList{"Mengenangabe", "Lagerorte", "SDB vorhanden", "Bemerkung"}
                                     << QStringList{"", "", "", "", ""};
    }

    // The names a kind is found by, case and blanks not counting, a unit in
    // brackets behind; a kind's first name before its others; a name that
    // only begins like one is none.
    void finden()
    {
        QFETCH(QStringList, kopf);
        QFETCH(QStringList, gefunden);
        std::vector<std::string> namen;
        for (const QString& name : kopf)
            namen.push_back(name.toStdString());
        const Berichtsspalten spalten = Berichtsspalten_Finden(namen);
        QStringList ergebnis;
        for (const Berichtsspalte art : Alle_Berichtsspalten)
            ergebnis << (spalten[art] == Keine_Spalte ? QString() : kopf[static_cast<qsizetype>(spalten[art])]);
        QCOMPARE(ergebnis, gefunden);
    }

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

    // A register with every column the ranking carries, more than a page
    // across holds at their least: the names and places give, every code
    // and number stands whole.
    void breites_verzeichnis()
    {
        QByteArray csv =
            "Nr;Handelsname;CAS-Nr.;Jahresmenge [t/a];Verwendungszweck;Lagerort;Hersteller;"
            "Sicherheitsdatenblatt;MAK [mg/m³];EU-Klasse;KMR-Einstufung;WGK;R-Sätze;H-Sätze;EUH-Sätze\n";
        for (int i = 0; i < 30; ++i)
            csv += QByteArray::number(i) +
                   ";Natriumhypochloritlösung;7681-52-9;0,5;Desinfektion der Oberflächen;Chemikalienlager Halle 4;"
                   "Großhandelsgesellschaft mbH;2021-03-12;0,5 E;2;K1B, M2;3;R48/20/21/22 R50/53;H314 H400;EUH031\n";
        Schreiben(ordner.filePath("breit.csv"), csv);
        QVERIFY(Oeffnen(ordner.filePath("breit.csv")));
        Angaben_Geben();
        const QString rangliste = Rangliste("breit.pdf");
        for (const char* ganz : {"7681-52-9", "2021-03-12", "R48/20/21/22", "EUH031", "K1B,"})
            QVERIFY2(rangliste.count(ganz) >= 30, ganz);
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
            dialog->findChild<QLineEdit*>("Erstellt_Von")->setText("A. Beispiel");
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
