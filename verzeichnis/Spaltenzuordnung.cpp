/*
 * Lets the user assign a register's columns to roles, one combo box for each role, all filled with
 * the same list from Spaltenangebot. The list begins with "(keine)", so an item's index is the
 * column's plus one; the constructor adds that one and Wahl takes it off again. Pruefen runs after
 * each change and holds the OK button back while the choice is contradictory or leaves nothing to
 * rate. Erfragen wraps it all into one modal call.
 */
#include "verzeichnis/Spaltenzuordnung.h"

#include "regional/Kerntext.h"
#include "register/Kodierung.h"
#include "register/Meldungen.h"
#include "ui_Spaltenzuordnung.h"
#include "verzeichnis/Fremdtext.h"

#include <QPushButton>

#include <map>

QStringList Spaltenangebot(const std::vector<std::string>& kopf)
{
    // A name that stands more than once is told by its place.
    std::map<std::string, int> anzahl;
    // Counted by Schluessel, not by spelling: names that share a key count as the same and each
    // gets its place added.
    for (const std::string& name : kopf)
        ++anzahl[Schluessel(name)];
    QStringList angebot{"(keine)"};
    angebot.reserve(static_cast<qsizetype>(kopf.size()) + 1);
    for (std::size_t i = 0; i < kopf.size(); ++i)
        angebot << (anzahl[Schluessel(kopf[i])] > 1
                        ? Fremdtext(kopf[i]) + " (Spalte " + Als_QString(Spaltenname(i)) + ")"
                        : Fremdtext(kopf[i]));
    return angebot;
}

Spaltenzuordnung::Spaltenzuordnung(const std::vector<std::string>& kopf, const Spalten& vorschlag,
                                   const QString& anlass, QWidget* parent)
    : QDialog(parent), ui_(std::make_unique<Ui::Spaltenzuordnung>()), kopf_(kopf)
{
    ui_->setupUi(this);
    ui_->Anlass->setText(anlass);
    ui_->Anlass->setVisible(!anlass.isEmpty());
    ui_->Knoepfe->button(QDialogButtonBox::Ok)->setText("Zuordnen");
    ui_->Knoepfe->button(QDialogButtonBox::Ok)->setObjectName("Zuordnen");
    ui_->Knoepfe->button(QDialogButtonBox::Cancel)->setText("Abbrechen");
    ui_->Knoepfe->button(QDialogButtonBox::Cancel)->setObjectName("Abbrechen");
    const QStringList angebot = Spaltenangebot(kopf_);
    for (const Rolle rolle : Alle_Rollen) {
        QComboBox* auswahl = Auswahl(rolle);
        auswahl->addItems(angebot);
        const std::size_t spalte = vorschlag[rolle];
        // Column 0 is item 1, column 4 item 5; item 0 stands for no column.
        auswahl->setCurrentIndex(spalte == Keine_Spalte ? 0 : static_cast<int>(spalte) + 1);
        // Connected after the box is filled and set, so that setting up its proposal does not run
        // the check while later boxes are still empty.
        connect(auswahl, &QComboBox::currentIndexChanged, this, &Spaltenzuordnung::Pruefen);
    }
    connect(ui_->Knoepfe, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(ui_->Knoepfe, &QDialogButtonBox::rejected, this, &QDialog::reject);
    // The proposal itself is checked once, for it may already clash or lack a column to rate.
    Pruefen();
}

Spaltenzuordnung::~Spaltenzuordnung() = default;

QComboBox* Spaltenzuordnung::Auswahl(Rolle rolle) const
{
    switch (rolle) {
    case Rolle::Name: return ui_->Rolle_Name;
    case Rolle::CAS: return ui_->Rolle_CAS;
    case Rolle::MAK: return ui_->Rolle_MAK;
    case Rolle::EU: return ui_->Rolle_EU;
    case Rolle::WGK: return ui_->Rolle_WGK;
    case Rolle::R_Saetze: return ui_->Rolle_R_Saetze;
    case Rolle::H_Saetze: return ui_->Rolle_H_Saetze;
    case Rolle::EUH_Saetze: return ui_->Rolle_EUH_Saetze;
    case Rolle::KMR_Einstufung: return ui_->Rolle_KMR_Einstufung;
    // Leaves the switch for the return below it, so that every path returns a box. With no
    // default, a compiler can point out a role added later and not handled here.
    case Rolle::Einstufung: break;
    }
    return ui_->Rolle_Einstufung;
}

Spaltenwahl Spaltenzuordnung::Wahl() const
{
    Spaltenwahl wahl;
    for (const Rolle rolle : Alle_Rollen) {
        const int index = Auswahl(rolle)->currentIndex();
        // Index 0 is "(keine)" and -1 a box with nothing selected: both mean no column. Otherwise
        // the name goes along with its place, since the name alone would not tell two columns of
        // the same name apart.
        wahl[rolle] =
            index <= 0 ? Spaltenangabe()
                       : Spaltenangabe(kopf_[static_cast<std::size_t>(index - 1)], static_cast<std::size_t>(index - 1));
    }
    return wahl;
}

// A column holds one thing; and something must be there to rate.
void Spaltenzuordnung::Pruefen()
{
    QString einwand;
    std::map<int, Rolle> gewaehlt;
    bool bewertbar = false;
    for (const Rolle rolle : Alle_Rollen) {
        const int index = Auswahl(rolle)->currentIndex();
        if (index <= 0)
            continue;
        // emplace does not replace an entry, so `bisher` is the first role that took this item:
        // with CAS and MAK both at item 3, the second emplace fails and both are named. Only the
        // first clash is reported.
        if (const auto [bisher, neu] = gewaehlt.emplace(index, rolle); !neu && einwand.isEmpty())
            einwand = "„" + Auswahl(rolle)->currentText() + "“ ist für " + Als_QString(Rollentitel(bisher->second)) +
                      " und für " + Als_QString(Rollentitel(rolle)) + " gewählt; eine Spalte hält nur eine Angabe.";
        // Name, CAS and Einstufung do not count: a choice of these alone is refused.
        bewertbar = bewertbar || (rolle != Rolle::Name && rolle != Rolle::CAS && rolle != Rolle::Einstufung);
    }
    if (!bewertbar && einwand.isEmpty())
        einwand = "Es ist keine Spalte gewählt, die bewertet wird.";
    ui_->Einwand->setText(einwand);
    ui_->Einwand->setVisible(!einwand.isEmpty());
    // With the button locked during an objection, an accepted dialog gives no column to two roles.
    ui_->Knoepfe->button(QDialogButtonBox::Ok)->setEnabled(einwand.isEmpty());
}

std::optional<Spaltenwahl> Spaltenzuordnung::Erfragen(QWidget* eltern, const std::vector<std::string>& kopf,
                                                      const Spalten& vorschlag, const QString& anlass)
{
    Spaltenzuordnung dialog(kopf, vorschlag, anlass, eltern);
    if (dialog.exec() != QDialog::Accepted)
        return std::nullopt;
    return dialog.Wahl();
}
