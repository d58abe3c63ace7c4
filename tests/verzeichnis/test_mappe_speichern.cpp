// Saving into a workbook that holds more than the register, as the user
// does it: Strg+S, a name, the questions answered. The other sheets stay
// as they were; where one is replaced, the window says which first.

#include "dateien/Arbeitsmappe.h"
#include "tests/verzeichnis/Fensterprobe.h"
#include "verzeichnis/Verzeichnisanwendung.h"

#include <QBuffer>
#include <QStatusBar>

class MappeSpeichernTest : public Fensterprobe {
    Q_OBJECT

    const QByteArray Registerkopf =
        R"(<row><c t="inlineStr"><is><t>Stoff</t></is></c><c t="inlineStr"><is><t>MAK</t></is></c>)"
        R"(<c t="inlineStr"><is><t>EU</t></is></c><c t="inlineStr"><is><t>WGK</t></is></c>)"
        R"(<c t="inlineStr"><is><t>R-Sätze</t></is></c></row>)"
        R"(<row><c t="inlineStr"><is><t>Aceton</t></is></c><c><v>1200</v></c><c><v>0</v></c><c><v>1</v></c>)"
        R"(<c t="inlineStr"><is><t>R11</t></is></c></row>)";

    // A workbook of these sheets (name, rows), the first `versteckt` hidden,
    // the texts of a cover sheet shared.
    static QByteArray Mappe(const QList<QPair<QString, QByteArray>>& blaetter, const QString& versteckt = {})
    {
        QList<QPair<QString, QString>> namen;
        Teile teile;
        for (qsizetype i = 0; i < blaetter.size(); ++i) {
            const QString teil = QString("worksheets/sheet%1.xml").arg(i + 1);
            namen.append({blaetter[i].first, teil});
            teile.append({"xl/" + teil, Blatt(blaetter[i].second)});
        }
        Teile mappe = Arbeitsmappe_Teile(namen, Gemeinsam("<si><t>Labor 2</t></si><si><t>Stand 2024</t></si>"));
        if (!versteckt.isEmpty())
            mappe[1].second.replace("<sheet name=\"" + versteckt.toUtf8() + "\"",
                                    "<sheet state=\"hidden\" name=\"" + versteckt.toUtf8() + "\"");
        return Zip(mappe + teile, Z_DEFLATED);
    }

    static QByteArray Deckblatt()
    {
        return R"(<row r="1"><c r="A1" t="s"><v>0</v></c></row><row r="2"><c r="A2" t="s"><v>1</v></c>)"
               R"(<c r="B2"><v>7</v></c></row>)";
    }

    // Each sheet's name, hidden ones marked, and its rows.
    static QStringList Blaetter(const QString& pfad)
    {
        const QByteArray datei = Inhalt(pfad);
        QBuffer puffer;
        puffer.setData(datei);
        puffer.open(QIODevice::ReadOnly);
        Versuch<std::unique_ptr<Arbeitsmappe>> mappe = Arbeitsmappe::Oeffnen(puffer, [] { return true; });
        if (!mappe)
            return {QString::fromStdString(mappe.Meldung())};
        QStringList blaetter;
        for (int i = 0; i < (*mappe)->Blaetter().size(); ++i) {
            QString blatt =
                (*mappe)->Blaetter()[i].name + ((*mappe)->Blaetter()[i].ausgeblendet ? " (ausgeblendet)" : "");
            std::unique_ptr<Blattquelle> quelle = (*mappe)->Blatt(i, ',');
            Rohzeile zeile;
            Versuch<bool> gelesen = true;
            for (int n = 0; n < 3 && (gelesen = quelle->Naechste(zeile)) && *gelesen; ++n) {
                QStringList felder;
                for (const std::string_view feld : zeile.felder)
                    felder << QString::fromUtf8(feld.data(), static_cast<qsizetype>(feld.size()));
                blatt += " | " + felder.join(';');
            }
            blaetter << blatt;
        }
        return blaetter;
    }

    QString ersetzen_gefragt; // what the save dialog asked before it replaced a file

    QString Status() { return Control<QStatusBar>("Statusleiste")->currentMessage(); }

    // Strg+S, `name` in the dialog, "Ja" where it asks whether to replace
    // the file; then `antwort` to the window's own question, if it asks one.
    QString Speichern_Unter(const QString& name, std::optional<QMessageBox::StandardButton> antwort)
    {
        QString frage;
        Datei_Nennen(name);
        Sobald<QMessageBox>([this, antwort, &frage](QMessageBox* ersetzen) {
            ersetzen_gefragt = ersetzen->text();
            ersetzen->button(QMessageBox::Yes)->click();
            if (antwort)
                Sobald<QMessageBox>([antwort, &frage](QMessageBox* box) {
                    frage = box->text();
                    box->button(*antwort)->click();
                });
        });
        QSignalSpy gespeichert(fenster.get(), &Verzeichnisfenster::Gespeichert);
        QTest::keySequence(fenster.get(), QKeySequence("Ctrl+S"));
        if (!antwort || *antwort == QMessageBox::Yes)
            gespeichert.wait(30000);
        return frage;
    }

private slots:
    // A register saved over a third workbook, which has a cover sheet of
    // shared texts and a hidden one: the register is added after them, and
    // they read as they did. The window is that file's register now, its
    // sheets in the choice, the register's chosen.
    void ueber_dritte_mappe()
    {
        const QString pfad = ordner.filePath("dritte.xlsx");
        Schreiben(pfad, Mappe({{"Deckblatt", Deckblatt()}, {"Lager", "<row><c><v>42</v></c></row>"}}, "Lager"));
        const QStringList vorher = Blaetter(pfad);
        QCOMPARE(vorher, QStringList({"Deckblatt | Labor 2 | Stand 2024;7", "Lager (ausgeblendet) | 42"}));
        QVERIFY(Oeffnen(Beispiel));

        QCOMPARE(Speichern_Unter("dritte.xlsx", std::nullopt), QString());
        QVERIFY2(ersetzen_gefragt.contains("existiert bereits"), qPrintable(ersetzen_gefragt));
        QCOMPARE(Meldung(), QString());
        const QStringList nachher = Blaetter(pfad);
        QCOMPARE(nachher.mid(0, 2), vorher);
        QVERIFY2(nachher.value(2).startsWith("Verzeichnis | Stoff;CAS-Nr.;"), qPrintable(nachher.value(2)));
        QCOMPARE(fenster->windowTitle(), QString("dritte.xlsx[*] – QBW-Verzeichnis"));
        QCOMPARE(Status(), "Gespeichert: " + pfad + " (Blatt „Verzeichnis“; die anderen Blätter unverändert)");
        auto* blatt = Control<QComboBox>("Tabellenblatt");
        QCOMPARE(blatt->count(), 3);
        QCOMPARE(blatt->currentText(), QString("Verzeichnis"));
    }

    // The opened workbook, its register on a sheet between two others: the
    // window names the sheet it replaces and those that stay; "Nein" leaves
    // the file as it was, "Ja" replaces that sheet alone, in its place.
    void ueber_die_geoeffnete_mappe()
    {
        const QString pfad = ordner.filePath("drei.xlsx");
        const QByteArray alt =
            Mappe({{"Deckblatt", Deckblatt()}, {"Stoffe", Registerkopf}, {"Notizen", ""}}, "Notizen");
        Schreiben(pfad, alt);
        const QStringList vorher = Blaetter(pfad);
        // The cover sheet before it is no register: passed over.
        QVERIFY(Oeffnen(pfad));
        QCOMPARE(Zaehler(), QString("1 Stoffe, 1 bewertet, 0 mit Fehlern"));

        const QString frage = Speichern_Unter("drei.xlsx", QMessageBox::No);
        QCOMPARE(frage, QString("„drei.xlsx“ ist das geöffnete Verzeichnis. Das Blatt „Stoffe“ wird durch das "
                                "bewertete Verzeichnis ersetzt; die anderen Blätter „Deckblatt“, „Notizen“ "
                                "(ausgeblendet) bleiben, wie sie sind.\n\nErsetzen?"));
        QCOMPARE(Inhalt(pfad), alt);

        QApplication::setActiveWindow(fenster.get());
        QVERIFY(!Speichern_Unter("drei.xlsx", QMessageBox::Yes).isEmpty());
        QCOMPARE(Meldung(), QString());
        const QStringList nachher = Blaetter(pfad);
        QCOMPARE(nachher.size(), 3);
        QCOMPARE(nachher[0], vorher[0]);
        QCOMPARE(nachher[2], vorher[2]);
        QVERIFY2(nachher[1].startsWith("Stoffe | Stoff;MAK;EU;WGK;R-Sätze;MAK-Text;"), qPrintable(nachher[1]));
        QVERIFY(nachher[1].contains(" | Aceton;1200;0;1;R11;"));
        QCOMPARE(Control<QComboBox>("Tabellenblatt")->currentText(), QString("Stoffe"));
    }
};

QBW_UI_TEST_MAIN(MappeSpeichernTest, Verzeichnisanwendung_Einrichten)
#include "test_mappe_speichern.moc"
