// The decision on a substitution check as the user keeps it: written into
// the register's row of the substance in use, undone and redone, saved and
// read back; refused without who is responsible; and the reviews that are
// due, in the report.

#include "tests/verzeichnis/Fensterprobe.h"
#include "verzeichnis/Entscheidung.h"
#include "verzeichnis/Verzeichnisanwendung.h"

#include <QFont>
#include <QPlainTextEdit>
#include <QPrintDialog>
#include <QRegularExpression>
#include <QStatusBar>
#include <QTextBrowser>

#include <cmath>

class EntscheidungTest : public Fensterprobe {
    Q_OBJECT

    const QString Heute = QDate::currentDate().toString("dd.MM.yyyy");

    // Whether the panel shows the register's entry, with its column's name.
    bool Im_Panel(const QString& eintrag)
    {
        const QString panel = Control<QTextBrowser>("Detail")->toPlainText();
        return panel.contains(
            QRegularExpression("Ersatzstoffprüfung:[\\s\\x{00A0}]+" + QRegularExpression::escape(eintrag)));
    }

    // The rows compared with Strg+K, the first the substance in use.
    QDialog* Vergleichen(const QStringList& stoffe)
    {
        const QList<QDialog*> vorher = fenster->findChildren<QDialog*>("Vergleichsfenster");
        Waehlen(stoffe);
        QTest::keySequence(fenster.get(), QKeySequence("Ctrl+K"));
        for (QDialog* vergleich : fenster->findChildren<QDialog*>("Vergleichsfenster"))
            if (!vorher.contains(vergleich))
                return vergleich;
        return nullptr;
    }

    // An item of a choice taken by the arrow keys, as the user does.
    static void Waehlen_Mit_Pfeilen(QComboBox* auswahl, const QString& text)
    {
        auswahl->setFocus();
        const int ziel = auswahl->findText(text);
        QVERIFY2(ziel >= 0, qPrintable(text));
        while (auswahl->currentIndex() != ziel)
            QTest::keyClick(auswahl, auswahl->currentIndex() < ziel ? Qt::Key_Down : Qt::Key_Up);
    }

    static void Eintippen(QWidget* feld, const QString& text)
    {
        feld->setFocus();
        QTest::keyClicks(feld, text);
    }

    // Benzol replaced by Ethanol, every field filled in.
    void Entscheiden(QDialog* vergleich)
    {
        Waehlen_Mit_Pfeilen(vergleich->findChild<QComboBox*>("Entscheidung"), "Ersatz durch Ethanol");
        Waehlen_Mit_Pfeilen(vergleich->findChild<QComboBox*>("Eignung"), "geeignet");
        Eintippen(vergleich->findChild<QLineEdit*>("Eignung_Text"), "Probelauf an Anlage 3");
        Eintippen(vergleich->findChild<QPlainTextEdit*>("Begruendung"), "Ethanol reicht zum Entfetten.");
        Eintippen(vergleich->findChild<QPlainTextEdit*>("Schutzmassnahmen"), "Absaugung, Schutzhandschuhe");
        Eintippen(vergleich->findChild<QLineEdit*>("Naechste_Pruefung"), "3/2027");
        Eintippen(vergleich->findChild<QLineEdit*>("Verantwortlich"), "A. Beispiel");
    }

    QString Eintrag() const
    {
        return Heute +
               ": Ersatz durch Ethanol – Begründung: Ethanol reicht zum Entfetten.; technische Eignung: geeignet "
               "(Probelauf an Anlage 3); Schutzmaßnahmen: Absaugung, Schutzhandschuhe; nächste Prüfung 03/2027; "
               "verantwortlich: A. Beispiel";
    }

    // The register window has the keys again, as on a desktop.
    void Wieder_Aktiv()
    {
        fenster->activateWindow();
        QTRY_COMPARE(QApplication::activeWindow(), fenster.get());
    }

    // The rows in view from the highest QBW down, those without last.
    bool Nach_Qbw()
    {
        double vorher = INFINITY;
        for (int zeile = 0; zeile < Tabelle()->model()->rowCount(); ++zeile) {
            const double qbw =
                Tabelle()->model()->index(zeile, Spalte("QBW")).data(Verzeichnismodell::Wertrolle).toDouble();
            if (qbw > vorher || (std::isnan(vorher) && !std::isnan(qbw)))
                return false;
            vorher = qbw;
        }
        return true;
    }

    void Zeile_Anklicken(const QString& stoff)
    {
        const QModelIndex zelle = Zelle(stoff, "QBW");
        Tabelle()->scrollTo(zelle);
        QTest::mouseClick(Tabelle()->viewport(), Qt::LeftButton, {}, Tabelle()->visualRect(zelle).center());
    }

private slots:
    // The decision goes into the substance in use's row, in a column
    // "Ersatzstoffprüfung" the register gains after its own: an edit as any
    // other, marked and counted, in the panel, taken back with Strg+Z (the
    // column with it) and brought back with Strg+Umschalt+Z.
    void entscheidung_ins_verzeichnis()
    {
        QVERIFY(Oeffnen(Beispiel));
        Tabelle()->sortByColumn(Spalte("QBW"), Qt::DescendingOrder);
        const QStringList nach_qbw = Stoffe();
        QDialog* vergleich = Vergleichen({"Benzol", "Ethanol", "Toluol"});
        QVERIFY(vergleich);
        QStringList angeboten;
        auto* entscheidung = vergleich->findChild<QComboBox*>("Entscheidung");
        for (int i = 0; i < entscheidung->count(); ++i)
            angeboten << entscheidung->itemText(i);
        QCOMPARE(angeboten, QStringList({"offen", "Ersatz durch Ethanol", "Ersatz durch Toluol", "kein Ersatz"}));
        Entscheiden(vergleich);
        // By its letter: Alt+I.
        vergleich->activateWindow();
        QTRY_COMPARE(QApplication::activeWindow(), vergleich);
        QTest::keyClick(vergleich, Qt::Key_I, Qt::AltModifier);
        auto* eingetragen = vergleich->findChild<QLabel*>("Eingetragen");
        // A button's letter clicks it as it is seen: a moment later.
        QTRY_VERIFY(eingetragen->isVisible());
        QCOMPARE(Zelle("Benzol", "Ersatzstoffprüfung").data().toString(), Eintrag());
        QCOMPARE(Zelle("Ethanol", "Ersatzstoffprüfung").data().toString(), QString());
        QVERIFY(Zelle("Benzol", "Ersatzstoffprüfung").data(Qt::FontRole).value<QFont>().italic());
        QVERIFY(Zaehler().endsWith("· 1 geändert"));
        QVERIFY(fenster->isWindowModified());
        QVERIFY2(eingetragen->text().startsWith("In die Spalte „Ersatzstoffprüfung“ von Benzol eingetragen"),
                 qPrintable(eingetragen->text()));
        // After the register's own columns, before its results; QBW still a bar.
        QHeaderView* kopf = Tabelle()->horizontalHeader();
        QCOMPARE(kopf->visualIndex(Spalte("Ersatzstoffprüfung")), kopf->visualIndex(Spalte("R-Sätze")) + 1);
        QVERIFY(Tabelle()->itemDelegateForColumn(Spalte("QBW")));
        QVERIFY(!Tabelle()->itemDelegateForColumn(Spalte("R-Norm")));

        vergleich->close();
        Wieder_Aktiv();
        // Still sorted by QBW, also once a row is rated again.
        QCOMPARE(kopf->sortIndicatorSection(), Spalte("QBW"));
        QCOMPARE(Stoffe(), nach_qbw);
        Tippen(Zelle("Aceton", "WGK"), "3");
        QVERIFY(Nach_Qbw());
        QTest::keySequence(fenster.get(), QKeySequence("Ctrl+Z"));
        Zeile_Anklicken("Benzol");
        QVERIFY(Im_Panel(Eintrag()));

        QTest::keySequence(fenster.get(), QKeySequence("Ctrl+Z"));
        QCOMPARE(Spalte("Ersatzstoffprüfung"), -1);
        QCOMPARE(kopf->sortIndicatorSection(), Spalte("QBW"));
        QCOMPARE(Stoffe(), nach_qbw);
        QVERIFY(!fenster->isWindowModified());
        QVERIFY(!Zaehler().contains("geändert"));
        QVERIFY(!Control<QTextBrowser>("Detail")->toPlainText().contains("Ersatzstoffprüfung"));
        QVERIFY(Tabelle()->itemDelegateForColumn(Spalte("QBW")));
        QTest::keySequence(fenster.get(), QKeySequence("Ctrl+Shift+Z"));
        QCOMPARE(Zelle("Benzol", "Ersatzstoffprüfung").data().toString(), Eintrag());
        QVERIFY(Im_Panel(Eintrag()));
        QVERIFY(fenster->isWindowModified());

        // Sorted by the column when it goes: in the register's order again.
        Tabelle()->scrollTo(Zelle("Benzol", "Ersatzstoffprüfung"));
        QTest::mouseClick(kopf->viewport(), Qt::LeftButton, {},
                          QPoint(kopf->sectionViewportPosition(Spalte("Ersatzstoffprüfung")) + 5, 5));
        QCOMPARE(kopf->sortIndicatorSection(), Spalte("Ersatzstoffprüfung"));
        QCOMPARE(Stoffe().front(), QString("Benzol"));
        QTest::keySequence(fenster.get(), QKeySequence("Ctrl+Z"));
        QCOMPARE(Stoffe().mid(0, 2), QStringList({"Aceton", "Ethanol"}));
        QCOMPARE(Stoffe().size(), 32);
        QCOMPARE(kopf->sortIndicatorSection(), -1);
    }

    void gespeichert_und_wieder_gelesen_data()
    {
        QTest::addColumn<QString>("datei");
        QTest::newRow("CSV") << "entschieden.csv";
        QTest::newRow("Excel") << "entschieden.xlsx";
    }

    // Saved as CSV or as a workbook and read again, the column is the
    // register's own and holds the decision; a later decision takes its
    // place in that column, saying so, and Strg+Z brings the earlier back.
    void gespeichert_und_wieder_gelesen()
    {
        QFETCH(QString, datei);
        QVERIFY(Oeffnen(Beispiel));
        QDialog* vergleich = Vergleichen({"Benzol", "Ethanol"});
        QVERIFY(vergleich);
        Entscheiden(vergleich);
        QTest::mouseClick(vergleich->findChild<QPushButton*>("Uebernehmen"), Qt::LeftButton);
        vergleich->close();
        Wieder_Aktiv();
        const QString pfad = ordner.filePath(datei);
        QSignalSpy gespeichert(fenster.get(), &Verzeichnisfenster::Gespeichert);
        Datei_Nennen(datei);
        QTest::keySequence(fenster.get(), QKeySequence("Ctrl+S"));
        QVERIFY(gespeichert.wait(30000));
        QCOMPARE(Meldung(), QString());
        Wieder_Aktiv();
        if (datei.endsWith(".csv"))
            QVERIFY(Inhalt(pfad).contains("R-Sätze;Ersatzstoffprüfung;MAK-Text"));

        QVERIFY(Oeffnen(pfad));
        const int spalte = Spalte("Ersatzstoffprüfung");
        QVERIFY(spalte >= 0 && spalte < Spalte("MAK-Norm"));
        QCOMPARE(Zelle("Benzol", "Ersatzstoffprüfung").data().toString(), Eintrag());
        QVERIFY(Zelle("Benzol", "Ersatzstoffprüfung").flags() & Qt::ItemIsEditable);
        QVERIFY(!fenster->isWindowModified());
        Zeile_Anklicken("Benzol");
        QVERIFY(Im_Panel(Eintrag()));

        vergleich = Vergleichen({"Benzol", "Toluol"});
        QVERIFY(vergleich);
        QCOMPARE(vergleich->findChild<QLineEdit*>("Verantwortlich")->text(), QString());
        Waehlen_Mit_Pfeilen(vergleich->findChild<QComboBox*>("Entscheidung"), "kein Ersatz");
        Eintippen(vergleich->findChild<QLineEdit*>("Verantwortlich"), "B. Muster");
        Eintippen(vergleich->findChild<QLineEdit*>("Naechste_Pruefung"), "bei neuem Verfahren");
        QTest::mouseClick(vergleich->findChild<QPushButton*>("Uebernehmen"), Qt::LeftButton);
        QCOMPARE(Spalte("Ersatzstoffprüfung"), spalte);
        QCOMPARE(Zelle("Benzol", "Ersatzstoffprüfung").data().toString(),
                 Heute +
                     ": kein Ersatz – technische Eignung: ungeprüft; nächste Prüfung bei neuem Verfahren; "
                     "verantwortlich: B. Muster");
        const QString gesagt = vergleich->findChild<QLabel*>("Eingetragen")->text();
        QVERIFY2(gesagt.contains("Der bisherige Eintrag ist ersetzt: „" + Eintrag() + "“.") &&
                     gesagt.contains("erscheint er nicht unter „Prüfung fällig“"),
                 qPrintable(gesagt));
        vergleich->close();
        Wieder_Aktiv();
        QTest::keySequence(fenster.get(), QKeySequence("Ctrl+Z"));
        QCOMPARE(Spalte("Ersatzstoffprüfung"), spalte);
        QCOMPARE(Zelle("Benzol", "Ersatzstoffprüfung").data().toString(), Eintrag());
        QVERIFY(!fenster->isWindowModified());
    }

    void ohne_verantwortlich_data()
    {
        QTest::addColumn<QString>("knopf");
        QTest::newRow("PDF") << "Als_Pdf";
        QTest::newRow("Drucken") << "Drucken";
        QTest::newRow("ins Verzeichnis") << "Uebernehmen";
    }

    // A decision is recorded with a name or not at all: the PDF, the print
    // and the register's entry are refused, naming the field, and nothing is
    // written or asked on.
    void ohne_verantwortlich()
    {
        QFETCH(QString, knopf);
        QVERIFY(Oeffnen(Beispiel));
        QDialog* vergleich = Vergleichen({"Benzol", "Ethanol"});
        QVERIFY(vergleich);
        Waehlen_Mit_Pfeilen(vergleich->findChild<QComboBox*>("Entscheidung"), "kein Ersatz");
        QString meldung;
        Sobald<QMessageBox>([&meldung](QMessageBox* box) {
            meldung = box->text();
            box->accept();
        });
        // What would come next, were it not refused.
        QStringList gefragt;
        Sobald<Berichtsangaben>([&gefragt](Berichtsangaben* dialog) {
            gefragt << "Angaben";
            dialog->reject();
        });
        Sobald<QFileDialog>([&gefragt](QFileDialog* dialog) {
            gefragt << "Datei";
            dialog->reject();
        });
        Sobald<QPrintDialog>([&gefragt](QPrintDialog* dialog) {
            gefragt << "Drucker";
            dialog->reject();
        });
        QTest::mouseClick(vergleich->findChild<QPushButton*>(qPrintable(knopf)), Qt::LeftButton);
        QVERIFY2(meldung.contains("„Verantwortlich“"), qPrintable(meldung));
        QCOMPARE(vergleich->focusWidget(), vergleich->findChild<QLineEdit*>("Verantwortlich"));
        QCOMPARE(gefragt, QStringList());
        QCOMPARE(Spalte("Ersatzstoffprüfung"), -1);
        QVERIFY(!fenster->isWindowModified());
        QVERIFY(!vergleich->findChild<QLabel*>("Eingetragen")->isVisible());
    }

    // A report names who made it: where it is not said, the head is asked
    // for, and not taken without it.
    void bericht_ohne_ersteller()
    {
        QSettings einstellungen("QBW-Rechner", "QBW-Verzeichnis");
        einstellungen.setValue("Bericht/Betrieb", "Muster GmbH");
        einstellungen.setValue("Bericht/Erstellt_von", "");
        einstellungen.sync();
        QVERIFY(Oeffnen(Beispiel));
        QString meldung;
        QString betrieb;
        Sobald<Berichtsangaben>([this, &meldung, &betrieb](Berichtsangaben* dialog) {
            betrieb = dialog->findChild<QLineEdit*>("Betrieb")->text();
            Sobald<QMessageBox>([dialog, &meldung](QMessageBox* box) {
                meldung = box->text();
                box->accept();
                QTimer::singleShot(0, dialog, [dialog] {
                    QTest::keyClicks(dialog->findChild<QLineEdit*>("Erstellt_Von"), "A. Beispiel");
                    QTest::mouseClick(dialog->findChild<QPushButton*>("Uebernehmen"), Qt::LeftButton);
                });
            });
            QTest::mouseClick(dialog->findChild<QPushButton*>("Uebernehmen"), Qt::LeftButton);
        });
        Datei_Nennen("bericht.pdf");
        QTest::keySequence(fenster.get(), QKeySequence("Ctrl+P"));
        QTRY_COMPARE_WITH_TIMEOUT(Control<QStatusBar>("Statusleiste")->currentMessage(),
                                  "Bericht gespeichert: " + ordner.filePath("bericht.pdf"), 30000);
        QCOMPARE(betrieb, QString("Muster GmbH"));
        QVERIFY2(meldung.contains("„Erstellt von“"), qPrintable(meldung));
        const QString text = Pdf_Text(ordner.filePath("bericht.pdf"));
        QVERIFY(text.contains(QRegularExpression("Erstellt von: +A\\. Beispiel")));
    }

    // The report lists, after its head, the rows whose next review has come:
    // a month from its first day, a day; the longest due first. A review to
    // come, an occasion and a row without an entry are not listed.
    void pruefung_faellig()
    {
        Schreiben(ordner.filePath("pruefungen.csv"),
                  "Stoff;MAK;EU;WGK;R-Sätze;Ersatzstoffprüfung\n"
                  "Aceton;1200;0;1;R11;\"01.02.2024: kein Ersatz – verantwortlich: A. Beispiel; nächste Prüfung "
                  "15.03.2025\"\n"
                  "Ethanol;380;0;1;R11;02.02.2024: kein Ersatz – nächste Prüfung 12/2999\n"
                  "Benzol;3,25;1;3;R45 R11;03.02.2019: offen – nächste Prüfung 1/2020\n"
                  "Toluol;190;0;2;R11;04.02.2024: offen – nächste Prüfung bei Verfahrensänderung\n"
                  "Xylol;440;0;2;R10;\n");
        QVERIFY(Oeffnen(ordner.filePath("pruefungen.csv")));
        Angaben_Geben();
        Datei_Nennen("pruefungen_Bericht.pdf");
        QTest::keySequence(fenster.get(), QKeySequence("Ctrl+P"));
        const QString pdf = ordner.filePath("pruefungen_Bericht.pdf");
        QTRY_COMPARE_WITH_TIMEOUT(Control<QStatusBar>("Statusleiste")->currentMessage(), "Bericht gespeichert: " + pdf,
                                  30000);
        const QString text = Pdf_Text(pdf);
        const qsizetype anfang = text.indexOf("Prüfung fällig");
        QVERIFY(anfang > text.indexOf("Erstellt von"));
        const QString abschnitt = text.mid(anfang, text.indexOf("Rangliste") - anfang);
        QVERIFY2(abschnitt.contains("für 2 der angezeigten Stoffe"), qPrintable(abschnitt));
        const QRegularExpressionMatch benzol = QRegularExpression("4 +Benzol +01/2020").match(abschnitt);
        const QRegularExpressionMatch aceton = QRegularExpression("2 +Aceton +15\\.03\\.2025").match(abschnitt);
        QVERIFY2(benzol.hasMatch() && aceton.hasMatch(), qPrintable(abschnitt));
        QVERIFY(benzol.capturedStart() < aceton.capturedStart());
        for (const char* nicht : {"Ethanol", "Toluol", "Xylol"})
            QVERIFY2(!abschnitt.contains(nicht), nicht);
    }

    void naechste_pruefung_data()
    {
        QTest::addColumn<QString>("eintrag");
        QTest::addColumn<QDate>("ab");
        QTest::addColumn<QString>("text");
        QTest::newRow("Monat") << "x – nächste Prüfung 03/2027; verantwortlich: A" << QDate(2027, 3, 1) << "03/2027";
        QTest::newRow("Monat einstellig") << "nächste Prüfung 3/2027" << QDate(2027, 3, 1) << "03/2027";
        QTest::newRow("Tag mit Doppelpunkt") << "Nächste Prüfung: 5.3.2027" << QDate(2027, 3, 5) << "05.03.2027";
        QTest::newRow("der letzte von zweien")
            << "Begründung: nächste Prüfung 01/2020 verschoben; nächste Prüfung 06/2026" << QDate(2026, 6, 1)
            << "06/2026";
        QTest::newRow("kein Monat") << "nächste Prüfung 13/2027" << QDate() << QString();
        QTest::newRow("kein Tag") << "nächste Prüfung 30.02.2027" << QDate() << QString();
        QTest::newRow("Jahr zu lang") << "nächste Prüfung 03/20271" << QDate() << QString();
        QTest::newRow("Anlass") << "nächste Prüfung bei Verfahrensänderung" << QDate() << QString();
        QTest::newRow("ohne") << "12.03.2027: kein Ersatz" << QDate() << QString();
    }

    // What "Prüfung fällig" reads of an entry.
    void naechste_pruefung()
    {
        QFETCH(QString, eintrag);
        QFETCH(QDate, ab);
        QFETCH(QString, text);
        const std::optional<Pruefdatum> datum = Naechste_Pruefung(eintrag);
        QCOMPARE(datum.has_value(), ab.isValid());
        if (datum) {
            QCOMPARE(datum->ab, ab);
            QCOMPARE(datum->text, text);
        }
    }
};

QBW_UI_TEST_MAIN(EntscheidungTest, Verzeichnisanwendung_Einrichten)
#include "test_entscheidung.moc"
