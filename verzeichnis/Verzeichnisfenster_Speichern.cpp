// The register window's saving: where to, as what, the register held as it
// was while it is written, and what the window is afterwards.

#include "dateien/Mappenschreiber.h"
#include "ui_Verzeichnisfenster.h"
#include "verzeichnis/Fenstereinstellungen.h"
#include "verzeichnis/Hintergrundarbeit.h"
#include "verzeichnis/Leseauswahl.h"
#include "verzeichnis/Programmname.h"
#include "verzeichnis/Speicherziel.h"
#include "verzeichnis/Verzeichnisdokument.h"
#include "verzeichnis/Verzeichnisfenster.h"

#include <QCloseEvent>
#include <QDir>
#include <QFileInfo>
#include <QMessageBox>
#include <QPushButton>

void Verzeichnisfenster::Aktion_SpeichernClick()
{
    if (const std::optional<QString> pfad = Speicherziel::Erfragen(this, dokument_->Auftrag().pfad))
        Speichern(*pfad);
}

void Verzeichnisfenster::Speichern(const QString& pfad)
{
    const std::shared_ptr<const Registertabelle> tabelle = dokument_->Tabelle();
    if (!tabelle || hintergrund_->Speichert())
        return;
    const Ladeergebnis& gelesen = dokument_->Gelesen();
    const std::optional<Speicherziel::Ziel> ziel = Speicherziel::Pruefen(
        this, *tabelle, dokument_->Auftrag().pfad, gelesen.blaetter.value(gelesen.blatt).name, pfad);
    if (!ziel)
        return;
    // The save writes the register as it is now: a cell being edited goes in
    // with it, and nothing changes it until the save ends.
    ui_->Tabelle->Bearbeitung_Abschliessen();
    ui_->Aktion_Speichern->setEnabled(false);
    dokument_->Speichern_Beginnen();
    const char trenner = dokument_->Speichertrenner();
    const bool xlsx = Speicherziel::Ist_Arbeitsmappe(ziel->pfad);
    // A workbook's results are number cells, their texts as the window shows
    // them; a CSV file writes all its numbers as the register does, so that
    // it reads back as it was shown.
    const Dezimalzeichen dezimal = xlsx ? anzeige_.Fuer_Dateien() : tabelle->Regel().zeichen;
    auto blaetter = std::make_shared<Mappenblaetter>();
    gespeicherte_blaetter_ = blaetter;
    hintergrund_->Speichern(ziel->pfad, [=, ziel = *ziel](const Speicherfortschritt& weiter) -> Versuch<void> {
        if (!xlsx)
            return Als_Csv_Speichern(*tabelle, ziel.pfad, trenner, dezimal, weiter);
        Versuch<Mappenblaetter> geschrieben =
            Als_Xlsx_Speichern(*tabelle, ziel.pfad, dezimal, weiter, ziel.gelesen_aus);
        if (!geschrieben)
            return geschrieben.Grund();
        *blaetter = *geschrieben;
        return {};
    });
}

void Verzeichnisfenster::Titel_Setzen()
{
    setWindowTitle(QFileInfo(dokument_->Auftrag().pfad).fileName() + "[*] – " + Programmname());
}

void Verzeichnisfenster::Speichern_Fertig(const std::optional<Versuch<void>>& ergebnis)
{
    ui_->Aktion_Speichern->setEnabled(true);
    dokument_->Speichern_Beendet();
    std::function<void()> danach = std::exchange(nach_speichern_, nullptr);
    if (ergebnis && !*ergebnis) {
        Meldung(QString::fromStdString(ergebnis->Meldung()));
    } else if (ergebnis) {
        const QString pfad = hintergrund_->Speicherpfad();
        const Mappenblaetter& blaetter = *gespeicherte_blaetter_;
        // What stayed beside the register in a workbook written over.
        const QString daneben = blaetter.blaetter.size() > 1 ? QString(" (Blatt „%1“; die anderen Blätter unverändert)")
                                                                   .arg(blaetter.blaetter[blaetter.verzeichnis].name)
                                                             : QString();
        ui_->Statusleiste->showMessage("Gespeichert: " + QDir::toNativeSeparators(pfad) + daneben, 8000);
        Fenstereinstellungen::Ordner_Merken(pfad);
        // The register is now the file last saved, as after "Speichern unter"
        // in any program: its name in the title and reports, and read from
        // there where it is read again.
        dokument_->Gespeichert(pfad, blaetter);
        Titel_Setzen();
        Auswahl_Zeigen();
        if (danach)
            danach();
    }
    emit Gespeichert();
}

// A save under way is the user's file: finished, or given up with the old
// file left as it was, as the user says; never waited for blindly.
void Verzeichnisfenster::Schliessen_Waehrend_Speichern(QCloseEvent* event)
{
    QMessageBox frage(QMessageBox::Question, Programmname(),
                      "„" + QFileInfo(hintergrund_->Speicherpfad()).fileName() + "“ wird noch gespeichert.",
                      QMessageBox::NoButton, this);
    QPushButton* warten = frage.addButton("Nach dem Speichern schließen", QMessageBox::AcceptRole);
    QPushButton* aufgeben = frage.addButton("Speichern abbrechen und schließen", QMessageBox::DestructiveRole);
    frage.addButton(QMessageBox::Cancel);
    frage.setDefaultButton(warten);
    frage.exec();
    event->ignore();
    if (frage.clickedButton() == warten) {
        nach_speichern_ = [this] { close(); };
        if (!hintergrund_->Speichert())
            close();
    } else if (frage.clickedButton() == aufgeben) {
        hintergrund_->Speichern_Abbrechen();
        hintergrund_->Laden_Abbrechen();
        event->accept();
    }
}
