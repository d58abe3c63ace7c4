#pragma once

// "H-Sätze einfügen": a field for a text copied from a safety data sheet,
// whose statements the main window takes onto its list of R-phrases.

#include <QDialog>

#include <memory>

namespace Ui {
class TForm_H_Saetze_Einfuegen;
}

class TForm_H_Saetze_Einfuegen : public QDialog {
    Q_OBJECT

public:
    explicit TForm_H_Saetze_Einfuegen(QWidget* parent = nullptr);
    ~TForm_H_Saetze_Einfuegen() override;

    QString Text() const;

private:
    std::unique_ptr<Ui::TForm_H_Saetze_Einfuegen> ui_;
};
