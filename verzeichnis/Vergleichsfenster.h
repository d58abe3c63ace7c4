#pragma once

// "Vergleich": the substitution check of the rows selected in the register
// window, side by side, with the verdict on each candidate; copied as a
// table, written as PDF or printed with the report's head.

#include "verzeichnis/Vergleichsdaten.h"

#include <QDialog>

#include <memory>

namespace Ui {
class Vergleichsfenster;
}

class Vergleichsfenster : public QDialog {
    Q_OBJECT

public:
    Vergleichsfenster(Vergleichsdaten daten, QString datei, QWidget* parent = nullptr);
    ~Vergleichsfenster() override;

private:
    void KopierenClick();
    void Als_PdfClick();
    void DruckenClick();
    QString Html() const;

    std::unique_ptr<Ui::Vergleichsfenster> ui_;
    Vergleichsdaten daten_;
    QString datei_;
};
