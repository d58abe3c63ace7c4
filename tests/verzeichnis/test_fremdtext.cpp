// Texts from a register beside the window's own: a name with a control
// that turns the direction of what follows (U+202E) or with right-to-left
// letters is shown readable and set apart, in the table, the panel, the
// comparison and its record, and the window's sentences around it read as
// they were written; what is copied from the table is the register's text.

#include "tests/verzeichnis/Fensterprobe.h"
#include "verzeichnis/Fremdtext.h"
#include "verzeichnis/Verzeichnisanwendung.h"

#include <QClipboard>
#include <QDialog>
#include <QLabel>
#include <QListView>
#include <QPushButton>
#include <QTableWidget>
#include <QTextBlock>
#include <QTextBrowser>
#include <QTextDocument>
#include <QTextLayout>

namespace {

const QString Rlo = QString(QChar(0x202E));
const QString Isolat_Anfang = QString(QChar(0x2068));
const QString Isolat_Ende = QString(QChar(0x2069));

// Whether the characters of `text` from `ab` on, as Qt lays the line out in
// `schrift`, stand from left to right, each right of all that comes before
// them.
bool Von_Links_Ab(const QString& text, qsizetype ab, const QFont& schrift)
{
    QTextLayout layout(text, schrift);
    layout.beginLayout();
    const QTextLine zeile = layout.createLine();
    layout.endLayout();
    double rechts = 0;
    for (int i = 0; i <= ab; ++i)
        rechts = std::max(rechts, zeile.cursorToX(i));
    for (auto i = static_cast<int>(ab) + 1; i <= text.size(); ++i) {
        const double x = zeile.cursorToX(i);
        if (x <= rechts)
            return false;
        rechts = x;
    }
    return true;
}

} // namespace

class FremdtextTest : public Fensterprobe {
    Q_OBJECT

private slots:
    void fremdtext_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("gezeigt");
        QTest::newRow("Latein") << "Benzol (rein), 71-43-2"
                                << "Benzol (rein), 71-43-2";
        QTest::newRow("Umlaute, Zeichen jenseits der ersten Ebene")
            << QString::fromUtf8("Löser 𝔄 ☠") << QString::fromUtf8("Löser 𝔄 ☠");
        QTest::newRow("Überschreibung") << "Toluol" + Rlo + " rein"
                                        << "Toluol rein";
        QString alle_steuerungen;
        for (const char16_t zeichen : {0x202A, 0x202B, 0x202C, 0x202D, 0x202E, 0x2066, 0x2067, 0x2068, 0x2069})
            alle_steuerungen += "x" + QString(QChar(zeichen));
        QTest::newRow("jede Einbettung, Überschreibung, Isolierung") << alle_steuerungen << "xxxxxxxxx";
        // A close of its own would end the isolate the text is set in.
        QTest::newRow("Hebräisch, ungepaarter Abschluss")
            << QString::fromUtf8("טולואן") + Isolat_Ende + " 2"
            << Isolat_Anfang + QString::fromUtf8("טולואן 2") + Isolat_Ende;
        QTest::newRow("Arabisch") << QString::fromUtf8("بنزين")
                                  << Isolat_Anfang + QString::fromUtf8("بنزين") + Isolat_Ende;
        QTest::newRow("arabisch-indische Ziffern")
            << QString::fromUtf8("٣٫٥") << Isolat_Anfang + QString::fromUtf8("٣٫٥") + Isolat_Ende;
        QTest::newRow("Marke von rechts nach links")
            << "R45" + QString(QChar(0x200F)) << Isolat_Anfang + "R45" + QChar(0x200F) + Isolat_Ende;
        QTest::newRow("Adlam, jenseits der ersten Ebene")
            << QString::fromUtf8("𞤀𞤁") << Isolat_Anfang + QString::fromUtf8("𞤀𞤁") + Isolat_Ende;
    }

    void fremdtext()
    {
        QFETCH(QString, text);
        QFETCH(QString, gezeigt);
        QCOMPARE(Fremdtext(text), gezeigt);
        QCOMPARE(Fremdtext(text.toStdString()), gezeigt);
    }

    void name_neben_dem_urteil_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("gezeigt");
        QTest::newRow("Überschreibung") << "Toluol" + Rlo + " rein"
                                        << "Toluol rein";
        QTest::newRow("Überschreibung nach einem Abschluss") << "Toluol" + Isolat_Ende + Rlo + " rein"
                                                             << "Toluol rein";
        QTest::newRow("Prozentzeichen") << "Toluol %3"
                                        << "Toluol %3";
        QTest::newRow("hebräisch, mit Überschreibung")
            << QString::fromUtf8("טולואן") + Rlo + " 2" << Isolat_Anfang + QString::fromUtf8("טולואן 2") + Isolat_Ende;
    }

    // The substitution check of a candidate so named: the name readable and
    // set apart wherever it is shown, the verdict beside it the window's own
    // text, from left to right, on screen and in its record; the register
    // keeps the name as it is, and a copy of its row carries it so.
    void name_neben_dem_urteil()
    {
        QFETCH(QString, name);
        QFETCH(QString, gezeigt);
        const QString pfad = ordner.filePath("fremd.csv");
        Schreiben(pfad, "Stoff;MAK;EU;WGK;R-Sätze\nBenzol;3,25;1;3;R45\n" + name.toUtf8() + ";50;;2;R61\n");
        QVERIFY(Oeffnen(pfad));

        const QModelIndex zelle = Zelle(gezeigt, "Stoff");
        QVERIFY2(zelle.isValid(), qPrintable(Stoffe().join(" | ")));
        QCOMPARE(zelle.data(Qt::EditRole).toString(), name);
        auto* namen = Tabelle()->findChild<QListView*>("Namen");
        QCOMPARE(namen->model()->index(zelle.row(), 0).data().toString(), gezeigt);
        Tabelle()->setCurrentIndex(zelle);
        const QTextDocument* panel = Control<QTextBrowser>("Detail")->document();
        QVERIFY(panel->toPlainText().startsWith(gezeigt));
        // Its heading, the name, stands where the panel's texts begin.
        QCOMPARE(panel->firstBlock().textDirection(), Qt::LeftToRight);
        Tabelle()->selectionModel()->select(zelle, QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows);
        Tabelle()->setFocus();
        QTest::keySequence(Tabelle(), QKeySequence::Copy);
        QVERIFY(QGuiApplication::clipboard()->text().contains(name + "\t"));

        Waehlen({"Benzol", gezeigt});
        QTest::keySequence(fenster.get(), QKeySequence("Ctrl+K"));
        auto* vergleich = fenster->findChild<QDialog*>("Vergleichsfenster");
        QVERIFY(vergleich);
        QCOMPARE(vergleich->findChild<QTableWidget*>("Vergleichstabelle")->horizontalHeaderItem(1)->text(),
                 "Ersatzstoff 1: " + gezeigt);
        auto* urteile = vergleich->findChild<QLabel*>("Urteile");
        const QString urteil = "Achtung: selbst KMR-Stoff (R61)";
        QVERIFY2(urteile->text().startsWith("Ersatzstoff 1 (" + gezeigt + "): " + urteil), qPrintable(urteile->text()));
        QVERIFY(Von_Links_Ab(urteile->text(), urteile->text().indexOf("): "), urteile->font()));

        const QString pdf = ordner.filePath("fremd_Vergleich.pdf");
        QFile::remove(pdf); // a case before wrote it
        Angaben_Geben();
        Datei_Nennen("fremd_Vergleich");
        QTest::mouseClick(vergleich->findChild<QPushButton*>("Als_Pdf"), Qt::LeftButton);
        QTRY_VERIFY(QFile::exists(pdf));
        const QString text = Pdf_Text(pdf);
        QVERIFY2(text.contains(urteil), qPrintable(text.mid(text.indexOf("Urteil"))));
    }
};

QBW_UI_TEST_MAIN(FremdtextTest, Verzeichnisanwendung_Einrichten)
#include "test_fremdtext.moc"
