#include "verzeichnis/Berichtsangaben.h"

#include "ui_Berichtsangaben.h"

#include <QMessageBox>
#include <QPushButton>

Berichtsangaben::Berichtsangaben(const Kopfangaben& bisher, QWidget* parent)
    : QDialog(parent), ui_(std::make_unique<Ui::Berichtsangaben>())
{
    ui_->setupUi(this);
    ui_->Betrieb->setText(bisher.betrieb);
    ui_->Arbeitsbereich->setText(bisher.arbeitsbereich);
    ui_->Erstellt_Von->setText(bisher.ersteller);
    ui_->Knoepfe->button(QDialogButtonBox::Ok)->setText("Übernehmen");
    ui_->Knoepfe->button(QDialogButtonBox::Ok)->setObjectName("Uebernehmen");
    ui_->Knoepfe->button(QDialogButtonBox::Cancel)->setText("Abbrechen");
    ui_->Knoepfe->button(QDialogButtonBox::Cancel)->setObjectName("Abbrechen");
    connect(ui_->Knoepfe, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(ui_->Knoepfe, &QDialogButtonBox::rejected, this, &QDialog::reject);
}

Berichtsangaben::~Berichtsangaben() = default;

Kopfangaben Berichtsangaben::Angaben() const
{
    return {ui_->Betrieb->text().trimmed(), ui_->Arbeitsbereich->text().trimmed(), ui_->Erstellt_Von->text().trimmed()};
}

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

std::optional<Kopfangaben> Berichtsangaben::Erfragen(QWidget* eltern, const Kopfangaben& bisher)
{
    Berichtsangaben dialog(bisher, eltern);
    if (dialog.exec() != QDialog::Accepted)
        return std::nullopt;
    return dialog.Angaben();
}
