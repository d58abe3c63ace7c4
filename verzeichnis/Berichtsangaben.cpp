/*
 * Fills a dialog with what is known about the records and hands back what the user leaves in it.
 * Erfragen is the way through: it reads the remembered details and columns, runs the dialog, and
 * stores both again only if it was accepted. Between the boxes and Berichtsspalten the entry
 * number is shifted by one, as entry 0 stands for no column; the constructor and Spalten must keep
 * to the same shift.
 */
#include "verzeichnis/Berichtsangaben.h"

#include "ui_Berichtsangaben.h"
#include "verzeichnis/Fenstereinstellungen.h"
#include "verzeichnis/Spaltenzuordnung.h"

#include <QMessageBox>
#include <QPushButton>

Berichtsangaben::Berichtsangaben(const Kopfangaben& bisher, const std::vector<std::string>& kopf,
                                 const Berichtsspalten& spalten, QWidget* parent)
    : QDialog(parent), ui_(std::make_unique<Ui::Berichtsangaben>())
{
    ui_->setupUi(this);
    ui_->Betrieb->setText(bisher.betrieb);
    ui_->Arbeitsbereich->setText(bisher.arbeitsbereich);
    ui_->Erstellt_Von->setText(bisher.ersteller);
    // Without a header there is nothing to choose from, so the column part is hidden; its boxes
    // then stay at entry 0.
    ui_->Spalten_Im_Bericht->setVisible(!kopf.empty());
    const QStringList angebot = Spaltenangebot(kopf);
    for (const Berichtsspalte art : Alle_Berichtsspalten) {
        QComboBox* auswahl = Auswahl(art);
        auswahl->addItems(angebot);
        // Column 3 of the header is entry 4. Keine_Spalte, like a place beyond the header, fails
        // the comparison and selects entry 0.
        auswahl->setCurrentIndex(spalten[art] < kopf.size() ? static_cast<int>(spalten[art]) + 1 : 0);
    }
    ui_->Knoepfe->button(QDialogButtonBox::Ok)->setText("Übernehmen");
    ui_->Knoepfe->button(QDialogButtonBox::Ok)->setObjectName("Uebernehmen");
    ui_->Knoepfe->button(QDialogButtonBox::Cancel)->setText("Abbrechen");
    ui_->Knoepfe->button(QDialogButtonBox::Cancel)->setObjectName("Abbrechen");
    // accept is virtual, so this connection ends in the override below and its check of the name.
    connect(ui_->Knoepfe, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(ui_->Knoepfe, &QDialogButtonBox::rejected, this, &QDialog::reject);
}

// Defined here because the header only declares Ui::Berichtsangaben, and unique_ptr needs the
// complete type to delete it.
Berichtsangaben::~Berichtsangaben() = default;

QComboBox* Berichtsangaben::Auswahl(Berichtsspalte art) const
{
    switch (art) {
    case Berichtsspalte::Menge: return ui_->Spalte_Menge;
    case Berichtsspalte::Verwendung: return ui_->Spalte_Verwendung;
    case Berichtsspalte::Lagerort: return ui_->Spalte_Lagerort;
    case Berichtsspalte::Lieferant: return ui_->Spalte_Lieferant;
    case Berichtsspalte::Sicherheitsdatenblatt: break;
    }
    return ui_->Spalte_Sicherheitsdatenblatt;
}

Kopfangaben Berichtsangaben::Angaben() const
{
    return {ui_->Betrieb->text().trimmed(), ui_->Arbeitsbereich->text().trimmed(), ui_->Erstellt_Von->text().trimmed()};
}

// A name of blanks alone counts as none, since Angaben trims it. The dialog then stays open with
// its entries kept and the cursor in the field to fill.
void Berichtsangaben::accept()
{
    if (!Angaben().ersteller.isEmpty()) {
        QDialog::accept();
        return;
    }
    QMessageBox::warning(this, windowTitle(),
                         "Bitte tragen Sie unter „Erstellt von“ ein, wer die Berichte erstellt: ein Bericht ohne "
                         "Namen wird nicht geschrieben.");
    ui_->Erstellt_Von->setFocus();
}

Berichtsspalten Berichtsangaben::Spalten() const
{
    Berichtsspalten spalten;
    // The reverse of the constructor's shift: entry 4 gives column 3, while entry 0 leaves the
    // kind at Keine_Spalte.
    for (const Berichtsspalte art : Alle_Berichtsspalten)
        if (const int index = Auswahl(art)->currentIndex(); index > 0)
            spalten[art] = static_cast<std::size_t>(index - 1);
    return spalten;
}

std::optional<Kopfangaben> Berichtsangaben::Erfragen(QWidget* eltern, const std::vector<std::string>& kopf)
{
    Berichtsangaben dialog(Fenstereinstellungen::Berichtsangaben().value_or(Kopfangaben{}), kopf,
                           Fenstereinstellungen::Berichtsspalten_Fuer(kopf), eltern);
    if (dialog.exec() != QDialog::Accepted)
        return std::nullopt;
    Fenstereinstellungen::Berichtsangaben_Merken(dialog.Angaben());
    // Without a header the boxes offered no choice, so storing them would record one the user
    // never made.
    if (!kopf.empty())
        Fenstereinstellungen::Berichtsspalten_Merken(kopf, dialog.Spalten());
    return dialog.Angaben();
}
