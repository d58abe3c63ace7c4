// The register window's keys, pressed as the user presses them, and its
// help: each key bound once, each doing its job.

#include "tests/verzeichnis/Fensterprobe.h"
#include "verzeichnis/Hilfefenster.h"
#include "verzeichnis/Spaltenzuordnung.h"

#include <QAbstractButton>
#include <QAction>
#include <QFileDialog>
#include <QMenu>
#include <QMenuBar>
#include <QTextBrowser>

#include <map>

class TastenTest : public Fensterprobe {
    Q_OBJECT

    void Druecken(const char* tasten) { QTest::keySequence(fenster.get(), QKeySequence(tasten)); }

    // After a dialog closed, a desktop gives the window back its keys; the
    // test platform must be told.
    void Wieder_Aktiv()
    {
        fenster->activateWindow();
        QTRY_COMPARE(QApplication::activeWindow(), fenster.get());
    }

    // Alt and a letter: the letters marked with "&" in these texts that stand
    // more than once, each with its texts; a letter twice only moves between
    // them, and does not act.
    static QString Doppelte_Buchstaben(const QStringList& texte)
    {
        std::map<QString, QStringList> buchstaben;
        for (const QString& text : texte)
            if (const QKeySequence taste = QKeySequence::mnemonic(text); !taste.isEmpty())
                buchstaben[taste.toString()] << text;
        QStringList doppelt;
        for (const auto& [taste, mit] : buchstaben)
            if (mit.size() > 1)
                doppelt << taste + ": " + mit.join(", ");
        return doppelt.join("; ");
    }

    // The texts whose letters a window answers to: its menus, and the
    // labels and buttons of its own (not those of a window it opened).
    static QStringList Fenstertexte(QWidget* fenster)
    {
        QStringList texte;
        for (const QMenuBar* leiste : fenster->findChildren<QMenuBar*>())
            for (const QAction* menue : leiste->actions())
                texte << menue->text();
        for (const QLabel* label : fenster->findChildren<QLabel*>())
            if (label->buddy() && label->window() == fenster)
                texte << label->text();
        for (const QAbstractButton* knopf : fenster->findChildren<QAbstractButton*>())
            if (knopf->window() == fenster)
                texte << knopf->text();
        return texte;
    }

private slots:
    // Alt and a letter chooses one thing in each window and each menu.
    void jeder_buchstabe_einmal()
    {
        QVERIFY(Oeffnen(Beispiel));
        QVERIFY2(Doppelte_Buchstaben(Fenstertexte(fenster.get())).isEmpty(),
                 qPrintable(Doppelte_Buchstaben(Fenstertexte(fenster.get()))));
        for (const QMenu* menue : fenster->findChildren<QMenu*>()) {
            QStringList texte;
            for (const QAction* aktion : menue->actions())
                texte << aktion->text();
            QVERIFY2(Doppelte_Buchstaben(texte).isEmpty(), qPrintable(Doppelte_Buchstaben(texte)));
        }
        Waehlen({"Aceton", "Ethanol"});
        Druecken("Ctrl+K");
        auto* vergleich = fenster->findChild<QDialog*>("Vergleichsfenster");
        QVERIFY(vergleich);
        Spaltenzuordnung spalten({"A", "B"}, Spalten{}, "");
        Berichtsangaben angaben(Kopfangaben{});
        for (QWidget* dialog : std::initializer_list<QWidget*>{vergleich, &spalten, &angaben})
            QVERIFY2(Doppelte_Buchstaben(Fenstertexte(dialog)).isEmpty(),
                     qPrintable(dialog->objectName() + ": " + Doppelte_Buchstaben(Fenstertexte(dialog))));
    }

    // No key is bound twice: a key bound twice does nothing at all.
    void jede_taste_einmal()
    {
        std::map<QString, QStringList> belegt;
        for (const QAction* aktion : fenster->findChildren<QAction*>())
            for (const QKeySequence& taste : aktion->shortcuts())
                belegt[taste.toString()] << aktion->objectName();
        for (const auto& [taste, aktionen] : belegt)
            QVERIFY2(aktionen.size() == 1, qPrintable(taste + ": " + aktionen.join(", ")));
        for (const char* taste :
             {"Ctrl+O", "Ctrl+S", "Ctrl+P", "Ctrl+K", "Ctrl+C", "Ctrl+F", "Ctrl+Z", "Ctrl+Shift+Z", "F1", "Ctrl+Q"})
            QVERIFY2(belegt.count(QKeySequence(taste).toString()) == 1, taste);
    }

    // F2 edits; Strg+Z and Strg+Umschalt+Z undo and redo; Strg+K compares;
    // Strg+P asks where the report goes; Strg+S saves, and the title then
    // names the file saved; F1 opens the help.
    void tasten_tun_was_sie_sagen()
    {
        QVERIFY(Oeffnen(Beispiel));
        const QModelIndex mak = Zelle("Aceton", "MAK [mg/m³]");
        Tippen(mak, "500");
        QCOMPARE(mak.data().toString(), QString("500"));
        Druecken("Ctrl+Z");
        QCOMPARE(Zelle("Aceton", "MAK [mg/m³]").data().toString(), QString("1.200"));
        QVERIFY(!fenster->isWindowModified());
        Druecken("Ctrl+Shift+Z");
        QCOMPARE(Zelle("Aceton", "MAK [mg/m³]").data().toString(), QString("500"));
        QVERIFY(fenster->isWindowModified());

        Waehlen({"Aceton", "Ethanol"});
        Druecken("Ctrl+K");
        auto* vergleich = fenster->findChild<QDialog*>("Vergleichsfenster");
        QVERIFY(vergleich && vergleich->isVisible());
        vergleich->close();
        Wieder_Aktiv();

        bool gefragt = false;
        Angaben_Geben();
        Sobald<QFileDialog>([&gefragt](QFileDialog* dialog) {
            gefragt = dialog->acceptMode() == QFileDialog::AcceptSave;
            dialog->reject();
        });
        Druecken("Ctrl+P");
        QTRY_VERIFY(gefragt);
        Wieder_Aktiv();

        QSignalSpy gespeichert(fenster.get(), &Verzeichnisfenster::Gespeichert);
        Datei_Nennen("gespeichert.xlsx");
        Druecken("Ctrl+S");
        QVERIFY(gespeichert.wait(30000));
        QCOMPARE(fenster->windowTitle(), QString("gespeichert.xlsx[*] – QBW-Verzeichnis"));
        QVERIFY(!fenster->isWindowModified());
        QCOMPARE(Control<QComboBox>("Tabellenblatt")->currentText(), QString("Verzeichnis"));
        Wieder_Aktiv();

        Druecken("F1");
        auto* hilfe = fenster->findChild<Hilfefenster*>();
        QVERIFY(hilfe && hilfe->isVisible());
        const QString text = hilfe->findChild<QTextBrowser*>("Hilfetext")->toPlainText();
        for (const char* abschnitt : {"Die drei Achsen", "Die Formel", "Eine Rangliste lesen", "Grenzen der Methode",
                                      "Spalten des Verzeichnisses", "Tasten"})
            QVERIFY2(text.contains(abschnitt), abschnitt);
    }

    // The help menu has the help and "Über".
    void hilfemenue()
    {
        auto* menue = Control<QMenu>("Menue_Hilfe");
        QCOMPARE(menue->title(), QString("&Hilfe"));
        QStringList texte;
        for (const QAction* aktion : menue->actions())
            if (!aktion->isSeparator())
                texte << aktion->text();
        QCOMPARE(texte, QStringList({"&Hilfe zu QBW-Verzeichnis", "Ü&ber QBW-Verzeichnis"}));
        QString ueber;
        Sobald<QMessageBox>([&ueber](QMessageBox* box) {
            ueber = box->text();
            box->accept();
        });
        Im_Menue(Qt::Key_H, Qt::Key_B);
        QVERIFY2(ueber.contains(QBW_VERSION) && ueber.contains("QBW"), qPrintable(ueber));
    }
};

QTEST_MAIN(TastenTest)
#include "test_tasten.moc"
