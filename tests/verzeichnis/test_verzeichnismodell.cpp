// The register as the view sees it: columns, sorting by stored values,
// filtering, and how rows that could not be rated are marked.

#include "verzeichnis/Verzeichnisdokument.h"
#include "verzeichnis/Verzeichnisfilter.h"
#include "verzeichnis/Verzeichnismodell.h"

#include "tests/ui/UiTest.h"
#include "tests/verzeichnis/Registerprobe.h"
#include "verzeichnis/Verzeichnisanwendung.h"

#include <QSignalSpy>

namespace {

const std::string Register =
    "Stoff;MAK;EU;WGK;R-Sätze\n"
    "Mittel;12,5;0;1;R11\n"
    "Hoch;;1;3;R26\n"
    "Kaputt;x;;;R11\n" // not rated
    ";;;;\n"           // empty: never shown
    "Niedrig;100;0;0;\n"
    "Äther;2;0;0;R12\n"
    "Zahl als Name 100;1.200;0;1;\n";

QStringList Spalte(const QAbstractItemModel& modell, int spalte)
{
    QStringList werte;
    for (int zeile = 0; zeile < modell.rowCount(); ++zeile)
        werte << modell.index(zeile, spalte).data().toString();
    return werte;
}

} // namespace

class VerzeichnismodellTest : public QObject {
    Q_OBJECT

    Verzeichnisdokument dokument;
    Verzeichnismodell modell{dokument, Regionales_Dezimalzeichen()};
    std::unique_ptr<Verzeichnisfilter> filter;

private slots:
    void init()
    {
        Ladeergebnis gelesen;
        gelesen.tabelle = Registerprobe(Register);
        dokument.Oeffnen({}, std::move(gelesen));
        filter = std::make_unique<Verzeichnisfilter>(&modell);
    }

    void spalten_und_texte()
    {
        QCOMPARE(modell.columnCount(), 11);
        QStringList kopf;
        for (int spalte = 0; spalte < modell.columnCount(); ++spalte)
            kopf << modell.headerData(spalte, Qt::Horizontal).toString();
        QCOMPARE(kopf, QStringList({"Stoff", "MAK", "EU", "WGK", "R-Sätze", "MAK-Norm", "WGK-Norm", "R-Norm", "QBW",
                                    "Datenlücken", "Fehler"}));
        QCOMPARE(modell.index(0, 8).data().toString(), Lokal("1,2992"));
        QCOMPARE(modell.index(0, 5).data().toString(), Lokal("2,90"));
        QCOMPARE(modell.index(0, 8).data(Verzeichnismodell::Wertrolle).toDouble(),
                 modell.Tabelle()->Zahl(0, Ergebnisfeld::QBW));
        QCOMPARE(modell.index(0, 8).data(Qt::TextAlignmentRole).toInt(), int(Qt::AlignRight | Qt::AlignVCenter));
        QCOMPARE(modell.headerData(1, Qt::Vertical).toInt(), 3); // the row's line in the file
    }

    void fehlerhafte_zeilen_sind_markiert()
    {
        QCOMPARE(modell.index(2, 8).data().toString(), QString());
        QCOMPARE(modell.index(2, 10).data().toString(), QString("MAK-Wert ist keine Zahl: 'x'"));
        for (int spalte : {0, 4})
            QCOMPARE(modell.index(2, spalte).data(Qt::ToolTipRole).toString(), QString("MAK-Wert ist keine Zahl: 'x'"));
        QVERIFY(!modell.index(2, 0).data(Qt::DecorationRole).value<QIcon>().isNull());
        QVERIFY(modell.index(0, 0).data(Qt::DecorationRole).isNull());
        QVERIFY(modell.index(0, 0).data(Qt::ToolTipRole).isNull());
    }

    // A row whose rating rests on what the register does not give says so
    // beside its scores, with a warning sign; a row without gaps is quiet.
    void datenluecken_sind_markiert()
    {
        QCOMPARE(Spalte(modell, 9), QStringList({"", "", "WGK", "", "Einstufung", "", "Einstufung"}));
        QVERIFY(!modell.index(4, 9).data(Qt::DecorationRole).value<QIcon>().isNull());
        QVERIFY(modell.index(0, 9).data(Qt::DecorationRole).isNull());
        for (int spalte : {5, 8, 9})
            QCOMPARE(modell.index(4, spalte).data(Qt::ToolTipRole).toString(),
                     QString("Datenlücken: Einstufung – die Bewertung ruht auf fehlenden Angaben"));
        QVERIFY(modell.index(4, 1).data(Qt::ToolTipRole).isNull());
        QVERIFY(modell.index(0, 8).data(Qt::ToolTipRole).isNull());
        QVERIFY(modell.index(2, 8)
                    .data(Qt::ToolTipRole)
                    .toString()
                    .endsWith("Datenlücken: WGK – die Bewertung ruht "
                              "auf fehlenden Angaben"));
    }

    void sortieren_data()
    {
        QTest::addColumn<int>("spalte");
        QTest::addColumn<int>("ordnung");
        QTest::addColumn<QStringList>("stoffe");
        // Rows without a value come last in either direction.
        QTest::newRow("QBW absteigend") << 8 << int(Qt::DescendingOrder)
                                        << QStringList{"Hoch",    "Äther", "Mittel", "Zahl als Name 100",
                                                       "Niedrig", "Kaputt"};
        QTest::newRow("QBW aufsteigend") << 8 << int(Qt::AscendingOrder)
                                         << QStringList{"Niedrig", "Zahl als Name 100", "Mittel", "Äther", "Hoch",
                                                        "Kaputt"};
        // Numbers as numbers (12,5 before 100 before 1.200), texts after them.
        QTest::newRow("MAK aufsteigend") << 1 << int(Qt::AscendingOrder)
                                         << QStringList{"Äther",  "Mittel", "Niedrig", "Zahl als Name 100",
                                                        "Kaputt", "Hoch"};
        QTest::newRow("MAK absteigend") << 1 << int(Qt::DescendingOrder)
                                        << QStringList{"Kaputt", "Zahl als Name 100", "Niedrig", "Mittel", "Äther",
                                                       "Hoch"};
        // German order: Ä with A.
        QTest::newRow("Stoff aufsteigend")
            << 0 << int(Qt::AscendingOrder)
            << QStringList{"Äther", "Hoch", "Kaputt", "Mittel", "Niedrig", "Zahl als Name 100"};
        // Texts from A, rows without gaps last either way.
        QTest::newRow("Datenlücken aufsteigend")
            << 9 << int(Qt::AscendingOrder)
            << QStringList{"Niedrig", "Zahl als Name 100", "Kaputt", "Mittel", "Hoch", "Äther"};
        QTest::newRow("Datenlücken absteigend")
            << 9 << int(Qt::DescendingOrder)
            << QStringList{"Kaputt", "Niedrig", "Zahl als Name 100", "Mittel", "Hoch", "Äther"};
        QTest::newRow("Fehler aufsteigend")
            << 10 << int(Qt::AscendingOrder)
            << QStringList{"Kaputt", "Mittel", "Hoch", "Niedrig", "Äther", "Zahl als Name 100"};
    }

    void sortieren()
    {
        QFETCH(int, spalte);
        QFETCH(int, ordnung);
        QFETCH(QStringList, stoffe);
        filter->sort(spalte, static_cast<Qt::SortOrder>(ordnung));
        QCOMPARE(Spalte(*filter, 0), stoffe);
    }

    void filtern()
    {
        QCOMPARE(filter->rowCount(), 6); // the empty row is never shown
        filter->Suche_Setzen("ÄTH");
        QCOMPARE(Spalte(*filter, 0), QStringList{"Äther"});
        filter->Suche_Setzen("r11");
        QCOMPARE(Spalte(*filter, 0), QStringList({"Mittel", "Kaputt"}));
        filter->Nur_Fehler_Setzen(true);
        QCOMPARE(Spalte(*filter, 0), QStringList{"Kaputt"});
        filter->Suche_Setzen("");
        QCOMPARE(Spalte(*filter, 0), QStringList{"Kaputt"});
        filter->Nur_Fehler_Setzen(false);
        QCOMPARE(filter->rowCount(), 6);
    }

    // A row's heading is its line in the file wherever it stands; the
    // columns keep their headings when no row is shown.
    void kopfzeilen()
    {
        filter->sort(0, Qt::AscendingOrder);
        QCOMPARE(filter->headerData(0, Qt::Vertical).toInt(), 7); // Äther
        filter->Suche_Setzen("nirgends");
        QCOMPARE(filter->rowCount(), 0);
        QCOMPARE(filter->headerData(0, Qt::Horizontal).toString(), QString("Stoff"));
    }

    // A changed row is sorted and filtered again at once; what a view holds
    // on to stays with its row.
    void aenderungen_ordnen_neu()
    {
        filter->sort(8, Qt::DescendingOrder);
        const QPersistentModelIndex mittel = filter->index(2, 0);
        QCOMPARE(mittel.data().toString(), QString("Mittel"));
        dokument.Zelle_Setzen(0, 1, "0,001");
        QCOMPARE(Spalte(*filter, 0),
                 QStringList({"Hoch", "Mittel", "Äther", "Zahl als Name 100", "Niedrig", "Kaputt"}));
        QCOMPARE(mittel.row(), 1);

        filter->Nur_Fehler_Setzen(true);
        QCOMPARE(Spalte(*filter, 0), QStringList{"Kaputt"});
        dokument.Zelle_Setzen(2, 1, "5");
        QCOMPARE(filter->rowCount(), 0);
        dokument.Zelle_Setzen(2, 1, "y");
        QCOMPARE(Spalte(*filter, 0), QStringList{"Kaputt"});
    }

    // Sorted by a column of the register's own, a changed cell takes its
    // place by its new number; sorted by the messages, by its new message.
    void aenderungen_in_der_sortierten_spalte()
    {
        filter->sort(1, Qt::AscendingOrder);
        dokument.Zelle_Setzen(1, 1, "0,5"); // the register writes decimal commas
        QCOMPARE(Spalte(*filter, 0).front(), QString("Hoch"));
        filter->sort(10, Qt::AscendingOrder);
        dokument.Zelle_Setzen(1, 3, "9");
        QCOMPARE(Spalte(*filter, 0).front(), QString("Kaputt"));
        QCOMPARE(Spalte(*filter, 0).at(1), QString("Hoch"));
        QCOMPARE(filter->index(1, 10).data().toString(), QString("WGK ist nicht 0, 1, 2 oder 3: '9'"));
    }

    // An edit in a view is asked for, not made: it becomes a step of the
    // document (Bearbeitung).
    void bearbeiten_wird_verlangt()
    {
        QSignalSpy verlangt(&modell, &Verzeichnismodell::Aenderung_Verlangt);
        QVERIFY(filter->setData(filter->index(0, 1), "7"));
        QCOMPARE(verlangt.size(), 1);
        QCOMPARE(verlangt.front(), QVariantList({0, 1, QString("7")}));
        QCOMPARE(dokument.Geaenderte_Zellen(), 0U);
        QVERIFY(!filter->setData(filter->index(0, 8), "7"));
    }
};

QBW_UI_TEST_MAIN(VerzeichnismodellTest, Verzeichnisanwendung_Einrichten)
#include "test_verzeichnismodell.moc"
