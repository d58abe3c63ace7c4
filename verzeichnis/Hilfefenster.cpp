/*
 * Builds the help dialog from a generated form and an HTML text in the program's Qt resources. The
 * about box is a free function beside it and needs no dialog object.
 */
#include "verzeichnis/Hilfefenster.h"

#include "ui_Hilfefenster.h"
#include "verzeichnis/Programmname.h"

#include <QFile>
#include <QMessageBox>
#include <QPushButton>

Hilfefenster::Hilfefenster(QWidget* parent) : QDialog(parent), ui_(std::make_unique<Ui::Hilfefenster>())
{
    ui_->setupUi(this);
    ui_->Knoepfe->button(QDialogButtonBox::Close)->setText("Schließen");
    ui_->Knoepfe->button(QDialogButtonBox::Close)->setObjectName("Schliessen");
    QFile text(":/hilfe/hilfe.html");
    // Where the resource cannot be opened, the dialog still comes up, its text field as the form
    // left it.
    if (text.open(QIODevice::ReadOnly))
        ui_->Hilfetext->setHtml(QString::fromUtf8(text.readAll()));
    // The Close button has the reject role, so the button box reports it through rejected, not
    // through accepted.
    connect(ui_->Knoepfe, &QDialogButtonBox::rejected, this, &QDialog::close);
}

// Defaulted here, where Ui::Hilfefenster is a complete type: the header only declares it, and
// unique_ptr could not delete it there.
Hilfefenster::~Hilfefenster() = default;

void Ueber_Zeigen(QWidget* eltern)
{
    QMessageBox::about(eltern, "Über " + Programmname(),
                       "<h3>" + Programmname() + " " + QStringLiteral(QBW_VERSION) +
                           "</h3><p>Bewertet die Stoffe eines Gefahrstoffverzeichnisses mit dem QBW-Wert (0 bis 100): "
                           "drei Achsen von 0 bis 7 aus MAK-Wert und EU-Klasse, Wassergefährdungsklasse und R-Sätzen, "
                           "zusammengefasst als 100 · (e<sup>m</sup> + e<sup>g</sup> + e<sup>r</sup> − 3) / "
                           "(3 · e<sup>7</sup> − 3). H-Sätze werden über die R-Sätze bewertet, die CLP Anhang VII "
                           "ihnen zuordnet.</p><p>Der QBW-Wert ordnet Stoffe untereinander; er ist kein Grenzwert "
                           "und ersetzt keine Gefährdungsbeurteilung.</p><p>Teil von QBW-Rechner.</p>");
}
