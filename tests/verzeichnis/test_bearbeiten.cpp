// Editing the register in the window: a cell fixed where it is seen and
// rated at once, undone and redone, saved, and never lost on closing.

#include "tests/verzeichnis/Fensterprobe.h"
#include "verzeichnis/Verzeichnisanwendung.h"

#include <QClipboard>
#include <QFont>
#include <QHeaderView>
#include <QTextBrowser>

class BearbeitenTest : public Fensterprobe {
    Q_OBJECT

private slots:
    // A row that could not be rated, fixed where it is seen: it is rated at
    // once, marked as changed, and Strg+Z takes it back.
    void bearbeiten_und_rueckgaengig()
    {
        QVERIFY(Oeffnen(Beispiel));
        QVERIFY(Zelle("Kohlenmonoxid", "Fehler").data().toString().contains("ppm"));
        Tippen(Zelle("Kohlenmonoxid", "MAK [mg/m³]"), "35");
        QCOMPARE(Zelle("Kohlenmonoxid", "MAK [mg/m³]").data().toString(), QString("35"));
        QCOMPARE(Zelle("Kohlenmonoxid", "Fehler").data().toString(), QString());
        QVERIFY(!Zelle("Kohlenmonoxid", "QBW").data().toString().isEmpty());
        QCOMPARE(Zaehler(), QString("32 Stoffe, 32 bewertet, 0 mit Fehlern · 1 geändert"));
        QVERIFY(fenster->isWindowModified());
        QVERIFY(Zelle("Kohlenmonoxid", "MAK [mg/m³]").data(Qt::FontRole).value<QFont>().italic());
        QCOMPARE(Zelle("Kohlenmonoxid", "MAK [mg/m³]").data(Qt::ToolTipRole).toString(),
                 QString("Geändert; vorher: 30 ppm"));
        QVERIFY(Control<QTextBrowser>("Detail")->toPlainText().contains("QBW:"));

        QTest::keySequence(fenster.get(), QKeySequence::Undo);
        QCOMPARE(Zelle("Kohlenmonoxid", "MAK [mg/m³]").data().toString(), QString("30 ppm"));
        QVERIFY(Zelle("Kohlenmonoxid", "Fehler").data().toString().contains("ppm"));
        QCOMPARE(Zaehler(), QString("32 Stoffe, 31 bewertet, 1 mit Fehlern"));
        QVERIFY(!fenster->isWindowModified());
        QVERIFY(!Zelle("Kohlenmonoxid", "MAK [mg/m³]").data(Qt::FontRole).isValid());
        QTest::keySequence(fenster.get(), QKeySequence("Ctrl+Shift+Z"));
        QCOMPARE(Zelle("Kohlenmonoxid", "MAK [mg/m³]").data().toString(), QString("35"));

        // R-phrases in any form the rules read; a code the catalogue lacks
        // leaves the cell as typed, with its message.
        Tippen(Zelle("Ethanol", "R-Sätze"), "R45, R11");
        QVERIFY(Zelle("Ethanol", "QBW").data(Verzeichnismodell::Wertrolle).toDouble() > 30);
        Tippen(Zelle("Ethanol", "R-Sätze"), "R13");
        QCOMPARE(Zelle("Ethanol", "R-Sätze").data().toString(), QString("R13"));
        QCOMPARE(Zelle("Ethanol", "Fehler").data().toString(), QString("Unbekannter R-Satz: 'R13'"));
        // The EU class offers what the rules read, CLP categories among them.
        Tippen(Zelle("Ethanol", "EU-Klasse"), "Carc. 1B");
        Tippen(Zelle("Ethanol", "R-Sätze"), "R11");
        QVERIFY(Control<QTextBrowser>("Detail")->toPlainText().contains("Carc. 1B (CLP) = EU-Klasse 2"));
        QVERIFY(Control<QTextBrowser>("Detail")->toPlainText().contains("KMR"));
    }

    // Saved, the changes are in the file; nothing is asked on closing then.
    void bearbeitet_speichern_und_wieder_oeffnen()
    {
        QVERIFY(Oeffnen(Beispiel));
        Tippen(Zelle("Kohlenmonoxid", "MAK [mg/m³]"), "35");
        const QString pfad = ordner.filePath("bearbeitet.csv");
        QVERIFY(Speichern(pfad));
        QCOMPARE(Meldung(), QString());
        QVERIFY(!fenster->isWindowModified());
        // What is shown is the file now: nothing marked as changed.
        QVERIFY(!Zelle("Kohlenmonoxid", "MAK [mg/m³]").data(Qt::FontRole).value<QFont>().italic());
        QVERIFY(Oeffnen(pfad));
        QCOMPARE(Zelle("Kohlenmonoxid", "MAK [mg/m³]").data().toString(), QString("35"));
        QCOMPARE(Zaehler(), QString("32 Stoffe, 32 bewertet, 0 mit Fehlern"));
    }

    // A save writes the register as it was when the save began: while it
    // runs, Strg+Z and Strg+Umschalt+Z change nothing, and the window is
    // marked saved only where what it shows is what was written. Then the
    // keys work again.
    void rueckgaengig_waehrend_des_speicherns()
    {
        QByteArray text = "Stoff;MAK;EU;WGK;R-Sätze\n";
        for (int i = 0; i < 300000; ++i)
            text += "Stoff " + QByteArray::number(i) + ";12,5;3;2;R23,R51/53,R11,R36/38\n";
        const QString gross = ordner.filePath("gross.csv");
        Schreiben(gross, text);
        QVERIFY(Oeffnen(gross));
        Tippen(Tabelle()->model()->index(0, Spalte("MAK")), "99");
        const QString pfad = ordner.filePath("gespeichert.csv");
        QSignalSpy gespeichert(fenster.get(), &Verzeichnisfenster::Gespeichert);
        fenster->Speichern(pfad);
        QVERIFY(gespeichert.isEmpty());
        QTest::keyClick(fenster.get(), Qt::Key_Z, Qt::ControlModifier);
        QCOMPARE(Tabelle()->model()->index(0, Spalte("MAK")).data().toString(), QString("99"));
        QVERIFY(gespeichert.wait(60000));
        QVERIFY(!fenster->isWindowModified());
        QVERIFY(Inhalt(pfad).contains("\nStoff 0;99;3;2;"));

        QTest::keyClick(fenster.get(), Qt::Key_Z, Qt::ControlModifier);
        QCOMPARE(Tabelle()->model()->index(0, Spalte("MAK")).data().toString(), QString("12,5"));
        QVERIFY(fenster->isWindowModified());
        QTest::keyClick(fenster.get(), Qt::Key_Z, Qt::ControlModifier | Qt::ShiftModifier);
        QCOMPARE(Tabelle()->model()->index(0, Spalte("MAK")).data().toString(), QString("99"));
        QVERIFY(!fenster->isWindowModified());
    }

    // A cell takes a text of any length, pasted as users paste; a workbook,
    // whose cells hold less, is not written with it cut: CSV is offered.
    void lange_zellen()
    {
        QVERIFY(Oeffnen(Beispiel));
        const QString lang(100000, QChar(u'ä'));
        const QModelIndex zelle = Zelle("Ethanol", "CAS-Nr.");
        Tabelle()->setCurrentIndex(zelle);
        Tabelle()->setFocus();
        QTest::keyClick(Tabelle(), Qt::Key_F2);
        auto* editor = qobject_cast<QLineEdit*>(QApplication::focusWidget());
        QVERIFY(editor);
        editor->selectAll();
        QGuiApplication::clipboard()->setText(lang);
        QTest::keySequence(editor, QKeySequence::Paste);
        QTest::keyClick(editor, Qt::Key_Return);
        QTRY_COMPARE(Tabelle()->model()->index(zelle.row(), zelle.column()).data(Qt::EditRole).toString().size(),
                     lang.size());

        QString frage;
        Sobald<QMessageBox>([&frage](QMessageBox* box) {
            frage = box->text();
            box->button(QMessageBox::Yes)->click();
        });
        QVERIFY(Speichern(ordner.filePath("lang.xlsx")));
        QVERIFY2(frage.contains("Zeile 3 hat eine Zelle mit mehr als 32767 Zeichen"), qPrintable(frage));
        QVERIFY(!QFile::exists(ordner.filePath("lang.xlsx")));
        QVERIFY(Inhalt(ordner.filePath("lang.csv")).contains(lang.toUtf8()));
    }

    // The widths of a register's columns are kept in one write, of its first
    // columns only: fifty thousand of them close the window at once.
    void viele_spalten()
    {
        QByteArray kopf = "Stoff;MAK;EU;WGK;R-Sätze";
        QByteArray zeile = "X;12,5;0;1;R11";
        for (int i = 0; i < 50000; ++i) {
            kopf += ";S" + QByteArray::number(i);
            zeile += ";v";
        }
        const QString pfad = ordner.filePath("viel.csv");
        Schreiben(pfad, kopf + "\n" + zeile + "\n");
        QVERIFY(Oeffnen(pfad));
        QVERIFY(fenster->close());
        QSettings einstellungen("QBW-Rechner", "QBW-Verzeichnis");
        einstellungen.beginGroup("Spaltenbreiten");
        QCOMPARE(einstellungen.childKeys().size(), 200);
    }

    // Changes not saved are asked about before they would be lost.
    void ungespeichert_fragt()
    {
        QVERIFY(Oeffnen(Beispiel));
        Tippen(Zelle("Ethanol", "MAK [mg/m³]"), "400");
        QString frage;
        Antworten(QMessageBox::Cancel, &frage);
        QVERIFY(!fenster->close());
        QVERIFY(frage.contains("1 geänderte Zellen"));
        QVERIFY(fenster->isVisible());
        Antworten(QMessageBox::Cancel);
        fenster->Oeffnen(Beispiel);
        QCOMPARE(Zelle("Ethanol", "MAK [mg/m³]").data().toString(), QString("400"));
        Antworten(QMessageBox::Discard);
        fenster->close();
        QTRY_VERIFY(!fenster->isVisible());
    }
};

QBW_UI_TEST_MAIN(BearbeitenTest, Verzeichnisanwendung_Einrichten)
#include "test_bearbeiten.moc"
