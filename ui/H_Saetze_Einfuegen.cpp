#include "ui/H_Saetze_Einfuegen.h"

#include "bausteine/Symbole.h"
#include "ui_H_Saetze_Einfuegen.h"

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

TForm_H_Saetze_Einfuegen::~TForm_H_Saetze_Einfuegen() = default;

QString TForm_H_Saetze_Einfuegen::Text() const
{
    return ui_->Memo_Text->toPlainText();
}
