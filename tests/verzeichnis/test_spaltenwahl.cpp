// Registers as they are kept: columns named otherwise than we look for,
// said by the user and remembered; names not in the first column;
// H-statements where R-phrases were.

#include "tests/verzeichnis/Fensterprobe.h"
#include "verzeichnis/Spaltenzuordnung.h"

#include <QAbstractItemView>
#include <QCheckBox>
#include <QCompleter>
#include <QHeaderView>
#include <QListView>
#include <QStatusBar>
#include <QTableWidget>
#include <QTextBrowser>

#include <map>

class SpaltenwahlTest : public Fensterprobe {
    Q_OBJECT

    // The same two substances, once under the headers we look for and once
    // under headers no one could guess.
    const QByteArray zeilen =
        "Aceton;1.200;0;1;R11 R36 R66 R67\n"
        "Benzol;3,25;1;3;R45 R46 R11 R36/38 R48/23/24/25 R65\n";
    const QByteArray ueblich = "Stoff;MAK;EU;WGK;R-Sätze\n" + zeilen;
    const QByteArray eigen = "Substanz;Luft;Krebs;Wasser;Sätze\n" + zeilen;

    // A register that begins with a running number and carries H-statements.
    const QByteArray nummeriert =
        "Nr;Stoffname;CAS-Nummer;AGW;Kanzerogenität;WGK (AwSV);H-Sätze\n"
        "1;Dichlormethan;75-09-2;180;2;2;H351\n"
        "2;Aceton;67-64-1;1200;;1;H225 H319 H336 EUH066\n"
        "3;Benzol;71-43-2;3,25;1;3;H225 H304 H315 H319 H340 H350 H372 H412\n";

    // A register of today: no EU column, the carcinogen in a KMR column, the
    // supplemental statements apart, a category in an H cell, wording.
    const QByteArray heute =
        "Lfd. Nr.;Produktname;CAS-Nr.;H-Sätze;EUH-Sätze;CMR;AGW [mg/m³];WGK;Lagerort\n"
        "1;Aceton;67-64-1;H225, H319, H336;EUH066;;1200;1;Lager A\n"
        "2;Phosphorsäure 85 %;7664-38-2;\"H290 Kann gegenüber Metallen korrosiv sein.\nH314 (1B)\";;;2 E;1;Lager B\n"
        "3;Dichlormethan;75-09-2;H315, H319, H336, H351;;K2;180 (Dichlormethan);2;Lager C\n"
        "4;Benzol;71-43-2;H225, H304, H350;;K1A, M1B;3,25;3;Lager A\n";

    std::map<QString, QString> Bewertungen(const QString& namensspalte)
    {
        std::map<QString, QString> qbw;
        for (int zeile = 0; zeile < Tabelle()->model()->rowCount(); ++zeile)
            qbw[Tabelle()->model()->index(zeile, Spalte(namensspalte)).data().toString()] =
                Tabelle()->model()->index(zeile, Spalte("QBW")).data().toString();
        return qbw;
    }

    // Chooses, for each role, a column by its name, then "Zuordnen" as
    // clicked; `gefragt` keeps the dialog's reason.
    void Zuordnen(std::map<QString, QString> wahl, QString* anlass = nullptr)
    {
        Sobald<Spaltenzuordnung>([wahl, anlass](Spaltenzuordnung* dialog) {
            if (anlass)
                *anlass = dialog->findChild<QLabel*>("Anlass")->text();
            for (const auto& [rolle, spalte] : wahl)
                dialog->findChild<QComboBox*>(rolle)->setCurrentText(spalte);
            QTest::mouseClick(dialog->findChild<QPushButton*>("Zuordnen"), Qt::LeftButton);
        });
    }

    // The window anew, as after a restart; the settings stay.
    void Neu_Starten()
    {
        fenster = std::make_unique<Verzeichnisfenster>(Regionales_Dezimalzeichen());
        fenster->show();
        QVERIFY(QTest::qWaitForWindowExposed(fenster.get()));
    }

private slots:
    // A header without the columns we look for asks which is which; the
    // register is then rated as under the usual names, and the choice is
    // kept for registers with that header.
    void fehlende_spalten_zuordnen()
    {
        Schreiben(ordner.filePath("ueblich.csv"), ueblich);
        QVERIFY(Oeffnen(ordner.filePath("ueblich.csv")));
        const std::map<QString, QString> erwartet = Bewertungen("Stoff");

        Schreiben(ordner.filePath("eigen.csv"), eigen);
        QString anlass;
        Zuordnen({{"Rolle_Name", "Substanz"},
                  {"Rolle_MAK", "Luft"},
                  {"Rolle_EU", "Krebs"},
                  {"Rolle_WGK", "Wasser"},
                  {"Rolle_R_Saetze", "Sätze"}},
                 &anlass);
        QVERIFY(Oeffnen(ordner.filePath("eigen.csv")));
        QVERIFY2(anlass.startsWith("„eigen.csv“: Die Kopfzeile hat keine Spalte MAK"), qPrintable(anlass));
        QVERIFY(fenster->windowTitle().startsWith("eigen.csv"));
        QCOMPARE(Bewertungen("Substanz"), erwartet);
        QCOMPARE(Tabelle()->horizontalHeader()->logicalIndex(0), Spalte("Substanz"));

        // Another register with that header, after a restart: not asked again.
        Neu_Starten();
        Schreiben(ordner.filePath("eigen2.csv"), eigen);
        bool gefragt = false;
        Sobald<Spaltenzuordnung>([&gefragt](Spaltenzuordnung* dialog) {
            gefragt = true;
            dialog->reject();
        });
        QVERIFY(Oeffnen(ordner.filePath("eigen2.csv")));
        QVERIFY(!gefragt);
        QCOMPARE(Bewertungen("Substanz"), erwartet);
    }

    // Leaving the dialog gives the message, with the names looked for; the
    // register shown before stays.
    void zuordnung_abgebrochen()
    {
        QVERIFY(Oeffnen(Beispiel));
        Schreiben(ordner.filePath("eigen.csv"), eigen);
        Sobald<Spaltenzuordnung>([](Spaltenzuordnung* dialog) {
            QTest::mouseClick(dialog->findChild<QPushButton*>("Abbrechen"), Qt::LeftButton);
        });
        QVERIFY(Oeffnen(ordner.filePath("eigen.csv")));
        const QString meldung = Meldung();
        QVERIFY2(meldung.startsWith("Die Kopfzeile hat keine Spalte MAK"), qPrintable(meldung));
        QVERIFY2(meldung.contains("Gesucht als MAK: ") && meldung.contains("„Bearbeiten → Spalten zuordnen …“"),
                 qPrintable(meldung));
        QVERIFY(fenster->windowTitle().startsWith("Beispiel-Einstufungen-ungeprueft.csv"));
        QCOMPARE(Zaehler(), QString("32 Stoffe, 31 bewertet, 1 mit Fehlern"));
    }

    // A column found later, from the menu: the register is rated again
    // where it stands, and the user's edits stay.
    void spalten_neu_zuordnen()
    {
        Schreiben(ordner.filePath("clp.csv"),
                  "Stoff;MAK;EU;WGK;R-Sätze;Einstufung nach CLP\n"
                  "Aceton;1.200;0;1;R11 R36 R66 R67;H225 H319 H336 EUH066\n"
                  "Benzol;3,25;1;3;;H225 H340 H350 H372\n");
        QVERIFY(Oeffnen(ordner.filePath("clp.csv")));
        const QString ohne_h = Zelle("Benzol", "QBW").data().toString();
        Tippen(Zelle("Aceton", "MAK"), "500");
        QVERIFY(fenster->isWindowModified());

        Zuordnen({{"Rolle_H_Saetze", "Einstufung nach CLP"}});
        Im_Menue(Qt::Key_B, Qt::Key_Z);
        QVERIFY(Zelle("Benzol", "QBW").data().toString() != ohne_h);
        QCOMPARE(Zelle("Aceton", "MAK").data().toString(), QString("500"));
        QVERIFY(fenster->isWindowModified());
        Tabelle()->setCurrentIndex(Zelle("Benzol", "QBW"));
        const QString begruendung = Control<QTextBrowser>("Detail")->toPlainText();
        QVERIFY2(begruendung.contains("H350 → R45 (CLP Anhang VII"), qPrintable(begruendung));
        // Aceton is rated by its R-phrases, as before.
        Tabelle()->setCurrentIndex(Zelle("Aceton", "QBW"));
        QVERIFY(Control<QTextBrowser>("Detail")->toPlainText().contains("H-Sätze nicht bewertet"));
    }

    // A register that begins with "Nr": its names where names belong, in the
    // fixed column, the panel, the comparison and the report.
    void namen_aus_der_namensspalte()
    {
        Schreiben(ordner.filePath("nummeriert.csv"), nummeriert);
        QVERIFY(Oeffnen(ordner.filePath("nummeriert.csv")));
        QCOMPARE(Zaehler(), QString("3 Stoffe, 3 bewertet, 0 mit Fehlern"));
        QCOMPARE(Tabelle()->horizontalHeader()->logicalIndex(0), Spalte("Stoffname"));
        QCOMPARE(Stoffe(), QStringList({"Dichlormethan", "Aceton", "Benzol"}));
        auto* namen = Tabelle()->findChild<QListView*>("Namen");
        QCOMPARE(namen->model()->index(0, 0).data().toString(), QString("Dichlormethan"));
        Tabelle()->setCurrentIndex(Zelle("Benzol", "QBW"));
        QVERIFY(Control<QTextBrowser>("Detail")->toPlainText().startsWith("Benzol"));

        Waehlen({"Benzol", "Dichlormethan"});
        QTest::keySequence(fenster.get(), QKeySequence("Ctrl+K"));
        auto* vergleich = fenster->findChild<QDialog*>("Vergleichsfenster");
        QVERIFY(vergleich);
        auto* tabelle = vergleich->findChild<QTableWidget*>("Vergleichstabelle");
        QCOMPARE(tabelle->horizontalHeaderItem(0)->text(), QString("Stoff in Verwendung: Benzol"));
        vergleich->close();

        const QString pdf = ordner.filePath("bericht.pdf");
        Angaben_Geben();
        Datei_Nennen("bericht");
        QTest::keySequence(fenster.get(), QKeySequence("Ctrl+P"));
        QTRY_COMPARE_WITH_TIMEOUT(Control<QStatusBar>("Statusleiste")->currentMessage(), "Bericht gespeichert: " + pdf,
                                  30000);
        const QString text = Pdf_Text(pdf);
        const QString rangliste = text.mid(text.indexOf("Rangliste"));
        for (const char* feld : {"Stoffname", "CAS-Nummer", "Dichlormethan", "75-09-2", "Benzol", "71-43-2"})
            QVERIFY2(rangliste.contains(feld), qPrintable(feld));
    }

    // The KMR filter reads H-statements: H350 and H351 count, H336 does not.
    void kmr_aus_h_saetzen()
    {
        Schreiben(ordner.filePath("nummeriert.csv"), nummeriert);
        QVERIFY(Oeffnen(ordner.filePath("nummeriert.csv")));
        QTest::mouseClick(Control<QCheckBox>("Nur_KMR"), Qt::LeftButton, {}, QPoint(5, 5));
        QStringList gezeigt;
        for (int zeile = 0; zeile < Tabelle()->model()->rowCount(); ++zeile)
            gezeigt << Tabelle()->model()->index(zeile, Spalte("Stoffname")).data().toString();
        gezeigt.sort();
        QCOMPARE(gezeigt, QStringList({"Benzol", "Dichlormethan"}));
    }

    // A register of today is rated as it stands, without a question: the
    // KMR column gives the EU class, the EUH column counts, the category
    // decides; the status bar names only what has no column.
    void register_von_heute()
    {
        bool gefragt = false;
        Sobald<Spaltenzuordnung>([&gefragt](Spaltenzuordnung* dialog) {
            gefragt = true;
            dialog->reject();
        });
        Schreiben(ordner.filePath("heute.csv"), heute);
        QVERIFY(Oeffnen(ordner.filePath("heute.csv")));
        QVERIFY(!gefragt);
        QCOMPARE(Zaehler(), QString("4 Stoffe, 4 bewertet, 0 mit Fehlern"));
        QVERIFY(!Control<QLabel>("Ohne_Spalte")->isVisible());
        QCOMPARE(Zelle("Aceton", "QBW").data().toString(), QString("1,3582"));
        QCOMPARE(Zelle("Phosphorsäure 85 %", "QBW").data().toString(), QString("2,3602"));

        Tabelle()->setCurrentIndex(Zelle("Phosphorsäure 85 %", "QBW"));
        QVERIFY2(Control<QTextBrowser>("Detail")->toPlainText().contains("H314 (Skin Corr. 1B) → R34"),
                 qPrintable(Control<QTextBrowser>("Detail")->toPlainText()));
        Tabelle()->setCurrentIndex(Zelle("Dichlormethan", "QBW"));
        QVERIFY(Control<QTextBrowser>("Detail")->toPlainText().contains("K2 (KMR-Einstufung) = EU-Klasse 3"));
        QTest::mouseClick(Control<QCheckBox>("Nur_KMR"), Qt::LeftButton, {}, QPoint(5, 5));
        QCOMPARE(Stoffe(), QStringList({"Dichlormethan", "Benzol"}));

        // Without its WGK column, the register says so where its counts stand.
        QByteArray ohne_wgk = heute;
        ohne_wgk.replace("AGW [mg/m³];WGK;", "AGW [mg/m³];Wasser;");
        Schreiben(ordner.filePath("ohne_wgk.csv"), ohne_wgk);
        QVERIFY(Oeffnen(ordner.filePath("ohne_wgk.csv")));
        QVERIFY(!gefragt);
        QVERIFY(Control<QLabel>("Ohne_Spalte")->isVisible());
        QCOMPARE(Control<QLabel>("Ohne_Spalte")->text(),
                 QString("Ohne Spalte im Verzeichnis, in jeder Zeile leer: WGK"));
    }

    // Under a header whose names repeat, the dialog tells the columns by
    // their place; the register is rated by the columns chosen, and the
    // choice is remembered with the places, for that header only.
    void gleiche_namen_nach_stelle()
    {
        const QByteArray wert = "Name;Wert;Wert;Wert;Risiko\nA;2;0;12,5;R11\n";
        Schreiben(ordner.filePath("ueblich.csv"), "Name;WGK;EU;MAK;R-Sätze\nA;2;0;12,5;R11\n");
        QVERIFY(Oeffnen(ordner.filePath("ueblich.csv")));
        const QString erwartet = Zelle("A", "QBW").data().toString();

        Schreiben(ordner.filePath("wert.csv"), wert);
        QStringList angeboten;
        Sobald<Spaltenzuordnung>([&angeboten](Spaltenzuordnung* dialog) {
            auto* mak = dialog->findChild<QComboBox*>("Rolle_MAK");
            for (int i = 0; i < mak->count(); ++i)
                angeboten << mak->itemText(i);
            mak->setCurrentText("Wert (Spalte D)");
            dialog->findChild<QComboBox*>("Rolle_EU")->setCurrentText("Wert (Spalte C)");
            dialog->findChild<QComboBox*>("Rolle_WGK")->setCurrentText("Wert (Spalte B)");
            dialog->findChild<QComboBox*>("Rolle_R_Saetze")->setCurrentText("Risiko");
            QTest::mouseClick(dialog->findChild<QPushButton*>("Zuordnen"), Qt::LeftButton);
        });
        QVERIFY(Oeffnen(ordner.filePath("wert.csv")));
        QCOMPARE(angeboten,
                 QStringList({"(keine)", "Name", "Wert (Spalte B)", "Wert (Spalte C)", "Wert (Spalte D)", "Risiko"}));
        QCOMPARE(Zelle("A", "QBW").data().toString(), erwartet);

        // The same header after a restart: not asked, rated the same.
        Neu_Starten();
        Schreiben(ordner.filePath("wert2.csv"), wert);
        bool gefragt = false;
        Sobald<Spaltenzuordnung>([&gefragt](Spaltenzuordnung* dialog) {
            gefragt = true;
            dialog->reject();
        });
        QVERIFY(Oeffnen(ordner.filePath("wert2.csv")));
        QVERIFY(!gefragt);
        QCOMPARE(Zelle("A", "QBW").data().toString(), erwartet);
    }

    // Two roles on one column are refused in the dialog, naming both.
    void eine_spalte_zwei_rollen()
    {
        Schreiben(ordner.filePath("eigen.csv"), eigen);
        QString einwand;
        bool zuordnen = true;
        Sobald<Spaltenzuordnung>([&](Spaltenzuordnung* dialog) {
            dialog->findChild<QComboBox*>("Rolle_EU")->setCurrentText("Krebs");
            dialog->findChild<QComboBox*>("Rolle_WGK")->setCurrentText("Krebs");
            einwand = dialog->findChild<QLabel*>("Einwand")->text();
            zuordnen = dialog->findChild<QPushButton*>("Zuordnen")->isEnabled();
            QTest::mouseClick(dialog->findChild<QPushButton*>("Abbrechen"), Qt::LeftButton);
        });
        QVERIFY(Oeffnen(ordner.filePath("eigen.csv")));
        QVERIFY(!zuordnen);
        QCOMPARE(einwand,
                 QString("„Krebs“ ist für EU-Klasse (krebserzeugend) und für WGK gewählt; eine Spalte hält nur "
                         "eine Angabe."));
    }

    // The editor of an H column offers the codes, for the last of a list.
    void h_saetze_ergaenzen()
    {
        Schreiben(ordner.filePath("nummeriert.csv"), nummeriert);
        QVERIFY(Oeffnen(ordner.filePath("nummeriert.csv")));
        Tabelle()->setCurrentIndex(Zelle("Aceton", "H-Sätze"));
        Tabelle()->setFocus();
        QTest::keyClick(Tabelle(), Qt::Key_F2);
        auto* editor = qobject_cast<QLineEdit*>(QApplication::focusWidget());
        QVERIFY(editor);
        QCOMPARE(editor->objectName(), QString("Editor_H_Saetze"));
        editor->end(false);
        QTest::keyClicks(editor, " H35");
        QCompleter* ergaenzung = editor->completer();
        QTRY_VERIFY(ergaenzung->popup()->isVisible());
        QStringList angeboten;
        for (int i = 0; i < ergaenzung->completionCount(); ++i) {
            ergaenzung->setCurrentRow(i);
            angeboten << ergaenzung->currentCompletion();
        }
        // What a choice puts in the cell: the list with the code completed.
        const QString davor = "H225 H319 H336 EUH066 ";
        QVERIFY2(angeboten.contains(davor + "H350") && angeboten.contains(davor + "H351"),
                 qPrintable(angeboten.join(", ")));
        QVERIFY(!angeboten.contains(davor + "H225"));
    }
};

QTEST_MAIN(SpaltenwahlTest)
#include "test_spaltenwahl.moc"
