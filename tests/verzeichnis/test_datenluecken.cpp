// The data gaps in the register window, as its user meets them: a column
// beside the scores, a switch that shows only the rows with gaps, the
// counter and the panel that name them. "keine" and "nicht eingestuft" are
// statements, not gaps; a register without a WGK column has a gap in every
// row.

#include "tests/verzeichnis/Fensterprobe.h"
#include "verzeichnis/Verzeichnisanwendung.h"

#include <QCheckBox>
#include <QDialog>
#include <QFile>
#include <QLabel>
#include <QPushButton>
#include <QTableWidget>
#include <QTextBrowser>

class DatenlueckenTest : public Fensterprobe {
    Q_OBJECT

    QString Mit_Wgk()
    {
        QString pfad = ordner.filePath("luecken.csv");
        Schreiben(pfad,
                  "Stoff;CAS;WGK;R-Sätze;H-Sätze\n"
                  "Vollständig;1-1-1;2;R11;\n"
                  "Ohne WGK;2-2-2;;R11;\n"
                  "WGK k.A.;3-3-3;k.A.;R36;\n"
                  "Ohne Einstufung;4-4-4;1;;\n"
                  "Nicht eingestuft;5-5-5;1;nicht eingestuft;\n"
                  "Keine Sätze;6-6-6;1;;keine\n"
                  "Ohne alles;7-7-7;;;\n"
                  "Kaputt;8-8-8;2;R13;\n"
                  "KMR ohne WGK;9-9-9;;;H350\n");
        return pfad;
    }

    QString Ohne_Wgk_Spalte()
    {
        QString pfad = ordner.filePath("ohne_wgk.csv");
        Schreiben(pfad, "Stoff;MAK;R-Sätze\nA;10;R11\nB;;R45\nC;x;R11\n");
        return pfad;
    }

    void Anklicken(const char* schalter)
    {
        QTest::mouseClick(Control<QCheckBox>(schalter), Qt::LeftButton, {}, QPoint(5, 5));
    }

    QString Panel() { return Control<QTextBrowser>("Detail")->toPlainText(); }

private slots:
    void filter_data()
    {
        QTest::addColumn<QString>("datei");
        QTest::addColumn<QStringList>("schalter");
        QTest::addColumn<QString>("suche");
        QTest::addColumn<QStringList>("stoffe");
        QTest::newRow("nur Datenlücken") << "mit WGK" << QStringList{"Nur_Luecken"} << ""
                                         << QStringList{"Ohne WGK", "WGK k.A.", "Ohne Einstufung", "Ohne alles",
                                                        "KMR ohne WGK"};
        QTest::newRow("und KMR") << "mit WGK" << QStringList{"Nur_Luecken", "Nur_KMR"} << ""
                                 << QStringList{"KMR ohne WGK"};
        QTest::newRow("und Fehler") << "mit WGK" << QStringList{"Nur_Fehler", "Nur_Luecken"} << ""
                                    << QStringList{"Ohne alles"};
        QTest::newRow("und Suche") << "mit WGK" << QStringList{"Nur_Luecken"} << "ein"
                                   << QStringList{"Ohne Einstufung"};
        QTest::newRow("ohne WGK-Spalte") << "ohne WGK-Spalte" << QStringList{"Nur_Luecken"} << ""
                                         << QStringList{"A", "B", "C"};
        QTest::newRow("ohne WGK-Spalte, und Fehler")
            << "ohne WGK-Spalte" << QStringList{"Nur_Luecken", "Nur_Fehler"} << "" << QStringList{"C"};
    }

    // Exactly the rows whose rating rests on a WGK or a classification the
    // register does not give, with the other switches and the search; the
    // switch off again, every row is back.
    void filter()
    {
        QFETCH(QString, datei);
        QFETCH(QStringList, schalter);
        QFETCH(QString, suche);
        QFETCH(QStringList, stoffe);
        QVERIFY(Oeffnen(datei == "mit WGK" ? Mit_Wgk() : Ohne_Wgk_Spalte()));
        const QStringList alle = Stoffe();
        for (const QString& name : schalter)
            Anklicken(qPrintable(name));
        if (!suche.isEmpty()) {
            Control<QLineEdit>("Suchfeld")->setFocus();
            QTest::keyClicks(Control<QLineEdit>("Suchfeld"), suche);
        }
        QTRY_COMPARE(Stoffe(), stoffe);
        QCOMPARE(Zaehler().endsWith(QString("· %1 angezeigt").arg(stoffe.size())), stoffe.size() < alle.size());
        for (const QString& name : schalter)
            Anklicken(qPrintable(name));
        Control<QLineEdit>("Suchfeld")->clear();
        QTRY_COMPARE(Stoffe(), alle);
    }

    // At a glance: the gaps stand right after the scores, with a warning
    // sign; the counter counts the rows with gaps; a click on the heading
    // sorts by them, the rows without gaps last.
    void spalte_und_zaehler()
    {
        QVERIFY(Oeffnen(Mit_Wgk()));
        QCOMPARE(Zaehler(), QString("9 Stoffe, 7 bewertet, 2 mit Fehlern, 5 mit Datenlücken"));
        QHeaderView* kopf = Tabelle()->horizontalHeader();
        const int luecken = Spalte("Datenlücken");
        QCOMPARE(kopf->visualIndex(luecken), 5);
        QCOMPARE(kopf->visualIndex(Spalte("Fehler")), kopf->count() - 1);
        QCOMPARE(Zelle("Ohne alles", "Datenlücken").data().toString(), QString("WGK, Einstufung"));
        QVERIFY(!Zelle("Ohne WGK", "Datenlücken").data(Qt::DecorationRole).value<QIcon>().isNull());
        QCOMPARE(Zelle("Nicht eingestuft", "Datenlücken").data().toString(), QString());
        QVERIFY(Zelle("Ohne WGK", "QBW").data(Qt::ToolTipRole).toString().contains("Datenlücken: WGK"));

        QTest::mouseClick(kopf->viewport(), Qt::LeftButton, {},
                          QPoint(kopf->sectionViewportPosition(luecken) + kopf->sectionSize(luecken) / 2, 5));
        QCOMPARE(Stoffe(), QStringList({"Ohne Einstufung", "Ohne WGK", "WGK k.A.", "KMR ohne WGK", "Ohne alles",
                                        "Vollständig", "Nicht eingestuft", "Keine Sätze", "Kaputt"}));

        QVERIFY(Oeffnen(Ohne_Wgk_Spalte()));
        QCOMPARE(Zaehler(), QString("3 Stoffe, 2 bewertet, 1 mit Fehlern, 3 mit Datenlücken"));
    }

    // The panel names a row's gaps, and what they mean for its rating; a
    // row without gaps says nothing of them.
    void panel_nennt_die_luecken()
    {
        QVERIFY(Oeffnen(Mit_Wgk()));
        const auto zeigen = [this](const QString& stoff) {
            QTest::mouseClick(Tabelle()->viewport(), Qt::LeftButton, {},
                              Tabelle()->visualRect(Zelle(stoff, "QBW")).center());
            return Panel();
        };
        QVERIFY2(zeigen("Ohne WGK").contains("Datenlücken: WGK – die Bewertung ruht auf fehlenden Angaben"),
                 qPrintable(Panel()));
        QVERIFY(zeigen("Ohne Einstufung")
                    .contains("Datenlücken: Einstufung – die Bewertung ruht auf fehlenden "
                              "Angaben"));
        QVERIFY2(zeigen("Ohne alles")
                     .contains("Datenlücken: WGK, Einstufung – das Verzeichnis gibt diese Angaben "
                               "nicht"),
                 qPrintable(Panel()));
        for (const char* ohne : {"Vollständig", "Nicht eingestuft", "Keine Sätze", "Kaputt"})
            QVERIFY2(!zeigen(ohne).contains("Datenlücken"), ohne);
    }

    // The comparison in the window and its PDF: a candidate without WGK and
    // classification is not compared on those axes, and its verdict begins
    // with the gap; one that brings H314 where the substance in use had
    // H315 says so first. Never "auf keiner Achse höher".
    void vergleich_mit_luecken()
    {
        const QString pfad = ordner.filePath("abbeizer.csv");
        Schreiben(pfad,
                  "Produktname;AGW;EU;WGK;H-Sätze\n"
                  "Dichlormethan-Abbeizer;180;;2;H315, H319, H336, H351\n"
                  "Benzylalkohol-Abbeizer;22;;1;H302, H314 (1B), H319\n"
                  "Unbekannter Abbeizer;;0;;\n");
        QVERIFY(Oeffnen(pfad));
        Waehlen({"Dichlormethan-Abbeizer", "Benzylalkohol-Abbeizer", "Unbekannter Abbeizer"});
        QTest::keySequence(fenster.get(), QKeySequence("Ctrl+K"));
        auto* vergleich = fenster->findChild<QDialog*>("Vergleichsfenster");
        QVERIFY(vergleich);
        auto* tabelle = vergleich->findChild<QTableWidget*>("Vergleichstabelle");
        const auto zelle = [tabelle](const QString& titel, int spalte) {
            for (int z = 0; z < tabelle->rowCount(); ++z)
                if (tabelle->verticalHeaderItem(z)->text() == titel)
                    return tabelle->item(z, spalte)->text();
            return QString();
        };
        QCOMPARE(zelle("WGK-Achse", 2), QString("nicht vergleichbar: WGK fehlt"));
        QCOMPARE(zelle("R-Achse", 2), QString("nicht vergleichbar: keine Einstufung"));
        QCOMPARE(zelle("Neue Gefahren", 1), QString("H302 (Acute Tox. 4 (oral))\nH314 (Skin Corr. 1B)"));
        const QString urteile = vergleich->findChild<QLabel*>("Urteile")->text();
        QVERIFY2(urteile.contains("Ersatzstoff 1 (Benzylalkohol-Abbeizer): Achtung: bringt neu: H302 (Acute Tox. 4 "
                                  "(oral)), H314 (Skin Corr. 1B)"),
                 qPrintable(urteile));
        QVERIFY2(urteile.contains("Ersatzstoff 2 (Unbekannter Abbeizer): Achtung: Datenlücke – WGK, Einstufung"),
                 qPrintable(urteile));
        QVERIFY(!urteile.contains("auf keiner Achse höher"));

        const QString pdf = ordner.filePath("vergleich.pdf");
        Angaben_Geben();
        Datei_Nennen("vergleich");
        QTest::mouseClick(vergleich->findChild<QPushButton*>("Als_Pdf"), Qt::LeftButton);
        QTRY_VERIFY(QFile::exists(pdf));
        const QString text = Pdf_Text(pdf).simplified();
        for (const char* teil : {"nicht vergleichbar: WGK fehlt", "Achtung: Datenlücke – WGK, Einstufung",
                                 "Achtung: bringt neu: H302", "Neue Gefahren", "Entfallene Gefahren"})
            QVERIFY2(text.contains(teil), teil);
        QVERIFY(!text.contains("auf keiner Achse höher"));
    }
};

QBW_UI_TEST_MAIN(DatenlueckenTest, Verzeichnisanwendung_Einrichten)
#include "test_datenluecken.moc"
