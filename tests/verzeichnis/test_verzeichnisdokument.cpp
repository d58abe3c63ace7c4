// The register open in the window, without a window: its steps alone say
// whether it is saved; the cells they change are held with the file's text;
// a save makes the file it wrote the register's, and a column an entry
// added goes with its undo only while the file does not have it.

#include "dateien/Mappenplan.h"
#include "verzeichnis/Verzeichnisdokument.h"
#include "verzeichnis/Zellaenderung.h"

#include "tests/ui/UiTest.h"
#include "tests/verzeichnis/Registerprobe.h"
#include "verzeichnis/Verzeichnisanwendung.h"

#include <QSignalSpy>
#include <QUndoStack>

namespace {

const std::string Register =
    "Stoff;MAK;EU;WGK;R-Sätze\n"
    "Mittel;12,5;0;1;R11\n"
    "Kaputt;x;;;R11\n";

} // namespace

class VerzeichnisdokumentTest : public QObject {
    Q_OBJECT

    std::unique_ptr<Verzeichnisdokument> dokument;

    void Aendern(int zeile, int spalte, const QString& text)
    {
        dokument->Schritte().push(new Zellaenderung(*dokument, zeile, spalte, text));
    }

    void Speichern(const QString& pfad, const Mappenblaetter& blaetter = {})
    {
        dokument->Speichern_Beginnen();
        dokument->Speichern_Beendet();
        dokument->Gespeichert(pfad, blaetter);
    }

private slots:
    void init()
    {
        dokument = std::make_unique<Verzeichnisdokument>();
        Leseauftrag auftrag;
        auftrag.pfad = "/verzeichnis.csv";
        Ladeergebnis gelesen;
        gelesen.tabelle = Registerprobe(Register);
        dokument->Oeffnen(auftrag, std::move(gelesen));
    }

    // A cell set back to the file's text by a second step no longer
    // differs, but the register is saved only once both are undone.
    void ungespeichert_sagen_die_schritte()
    {
        QSignalSpy ungespeichert(dokument.get(), &Verzeichnisdokument::Ungespeichert_Geaendert);
        QSignalSpy zeile(dokument.get(), &Verzeichnisdokument::Zeile_Geaendert);
        QVERIFY(!dokument->Ungespeichert());
        Aendern(1, 1, "5");
        QVERIFY(dokument->Ungespeichert());
        QCOMPARE(ungespeichert.takeFirst(), QVariantList{true});
        QCOMPARE(zeile.takeFirst(), QVariantList{1});
        QCOMPARE(dokument->Tabelle()->Zustand(1), Zeilenergebnis::Art::Bewertet);
        QCOMPARE(dokument->Geaenderte_Zellen(), 1U);
        QCOMPARE(*dokument->In_Der_Datei(1, 1), QString("x"));
        QVERIFY(!dokument->In_Der_Datei(0, 1));

        Aendern(1, 1, "x");
        QCOMPARE(dokument->Geaenderte_Zellen(), 0U);
        QVERIFY(dokument->Ungespeichert());
        dokument->Schritte().undo();
        dokument->Schritte().undo();
        QVERIFY(!dokument->Ungespeichert());
        QCOMPARE(ungespeichert.takeFirst(), QVariantList{false});
        QCOMPARE(dokument->Tabelle()->Zustand(1), Zeilenergebnis::Art::Fehlerhaft);
    }

    // While a save writes the register it stays locked; saved, the file
    // written is the register's, and what is undone then differs from it.
    void speichern_macht_die_datei_zur_eigenen()
    {
        QSignalSpy gespeichert(dokument.get(), &Verzeichnisdokument::Abweichungen_Gespeichert);
        Aendern(1, 1, "5");
        dokument->Speichern_Beginnen();
        QVERIFY(dokument->Gesperrt());
        dokument->Speichern_Beendet();
        QVERIFY(!dokument->Gesperrt());
        dokument->Gespeichert("/gespeichert.csv", {});
        QVERIFY(!dokument->Ungespeichert());
        QCOMPARE(dokument->Geaenderte_Zellen(), 0U);
        QCOMPARE(gespeichert.size(), 1);
        QCOMPARE(dokument->Auftrag().pfad, QString("/gespeichert.csv"));
        QCOMPARE(dokument->Auftrag().trenner, std::optional<char>(';'));

        dokument->Schritte().undo();
        QVERIFY(dokument->Ungespeichert());
        QCOMPARE(*dokument->In_Der_Datei(1, 1), QString("5"));

        // Saved as a workbook, it is read again from the sheet it went to.
        Speichern("/gespeichert.xlsx", {{{"Deckblatt", false}, {"Verzeichnis", false}}, 1});
        QCOMPARE(dokument->Auftrag().blatt, std::optional<int>(1));
        QCOMPARE(dokument->Auftrag().trenner, std::nullopt);
        QCOMPARE(dokument->Gelesen().blatt, 1);
    }

    // A save and a report may read the register at once: it is free again
    // once both are done.
    void sperren_ueberlappen()
    {
        QSignalSpy gesperrt(dokument.get(), &Verzeichnisdokument::Gesperrt_Geaendert);
        dokument->Sperren();
        dokument->Speichern_Beginnen();
        dokument->Freigeben();
        QVERIFY(dokument->Gesperrt());
        dokument->Speichern_Beendet();
        QVERIFY(!dokument->Gesperrt());
        QCOMPARE(gesperrt.size(), 2);
    }

    // An entry into a column the register lacks adds it; undone, the column
    // goes with it, unless the file has it by then.
    void eingetragene_spalte()
    {
        QSignalSpy angefuegt(dokument.get(), &Verzeichnisdokument::Spalte_Angefuegt);
        QSignalSpy entfernt(dokument.get(), &Verzeichnisdokument::Spalte_Entfernt);
        dokument->Schritte().push(new Spalteneintrag(*dokument, 0, "Ersatzstoffprüfung", "kein Ersatz"));
        QCOMPARE(angefuegt.takeFirst(), QVariantList{5});
        QCOMPARE(dokument->Tabelle()->Feld(0, 5), "kein Ersatz");
        dokument->Schritte().undo();
        QCOMPARE(entfernt.takeFirst(), QVariantList{5});
        QCOMPARE(dokument->Tabelle()->Kopf().size(), 5U);

        dokument->Schritte().redo();
        Speichern("/gespeichert.csv");
        dokument->Schritte().undo();
        QVERIFY(entfernt.isEmpty());
        QCOMPARE(dokument->Tabelle()->Kopf().size(), 6U);
        QCOMPARE(*dokument->In_Der_Datei(0, 5), QString("kein Ersatz"));
    }
};

QBW_UI_TEST_MAIN(VerzeichnisdokumentTest, Verzeichnisanwendung_Einrichten)
#include "test_verzeichnisdokument.moc"
