#pragma once

// "H-Sätze einfügen": a field for a text copied from a safety data sheet,
// whose statements the main window takes onto its list of R-phrases; and
// what such a text, pasted there or into the list, did not bring into it.

#include "register/Gefahrenhinweise.h"

#include <QDialog>
#include <QString>

#include <memory>
#include <vector>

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

// What the pasted text `gelesen` did not bring into the list, `schon_da`
// its phrases the list held already, and why; empty where all it named
// went in.
QString Nicht_Aufgenommen(const Gefahrenhinweise& gelesen, const std::vector<int>& schon_da);
