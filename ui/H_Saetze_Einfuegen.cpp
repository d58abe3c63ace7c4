/*
 * Offers a modal dialog that only collects pasted text, and a function that words what a read text
 * failed to add to the list. The dialog does no parsing: accept and reject set its result, and the
 * caller fetches the text with Text() afterwards. Nicht_Aufgenommen() works on the parsed result
 * alone, so it serves text from any source.
 */
#include "ui/H_Saetze_Einfuegen.h"

#include "bausteine/Symbole.h"
#include "catalogue/Data_Unit.h"
#include "regional/Kerntext.h"
#include "ui_H_Saetze_Einfuegen.h"

#include <QStringList>

namespace {

// "R11, R36": catalogue phrases by their codes.
QString Codes(const std::vector<int>& liste)
{
    QStringList codes;
    for (const int k : liste)
        codes << Als_QString(R_Saetze[k].Name).trimmed();
    return codes.join(", ");
}

} // namespace

TForm_H_Saetze_Einfuegen::TForm_H_Saetze_Einfuegen(QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::WindowTitleHint | Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint),
      ui_(std::make_unique<Ui::TForm_H_Saetze_Einfuegen>())
{
    ui_->setupUi(this);
    ui_->BitBtn_Einfuegen->setIcon(Symbol("ok"));
    ui_->BitBtn_Abbruch->setIcon(Symbol("abbrechen"));
    connect(ui_->BitBtn_Einfuegen, &QPushButton::clicked, this, &QDialog::accept);
    connect(ui_->BitBtn_Abbruch, &QPushButton::clicked, this, &QDialog::reject);
}

// Defined here because destroying ui_ needs the complete Ui type, which the header only declares.
TForm_H_Saetze_Einfuegen::~TForm_H_Saetze_Einfuegen() = default;

QString TForm_H_Saetze_Einfuegen::Text() const
{
    return ui_->Memo_Text->toPlainText();
}

QString Nicht_Aufgenommen(const Gefahrenhinweise& gelesen, const std::vector<int>& schon_da)
{
    // Tested first: with nothing read, zeilen would stay empty too, and the empty return below
    // means that everything went in.
    if (gelesen.r_saetze.empty() && gelesen.ableitung.empty() && gelesen.unbekannt.empty())
        return "Im Text steht kein H-Satz und kein R-Satz.";
    QStringList ohne_r;
    // A step with an empty r was recognised but has no phrase to list.
    for (const Ableitungsschritt& schritt : gelesen.ableitung)
        if (schritt.r.empty())
            ohne_r << Als_QString(schritt.code);
    QStringList unbekannt;
    for (const std::string& code : gelesen.unbekannt)
        unbekannt << Als_QString(code);
    QStringList zeilen;
    if (!ohne_r.isEmpty())
        zeilen << ohne_r.join(", ") + ": keine R-Entsprechung, nicht bewertet";
    if (!unbekannt.isEmpty())
        zeilen << "Unbekannt: " + unbekannt.join(", ");
    if (!schon_da.empty())
        zeilen << "Schon in der Liste: " + Codes(schon_da);
    if (zeilen.isEmpty())
        return {};
    return "Nicht in die Liste aufgenommen:\n" + zeilen.join('\n');
}
