#pragma once

// "Angaben für Berichte": the company, the area and who makes the records,
// asked before the first report and changeable from the menu.

#include "verzeichnis/Kopfangaben.h"

#include <QDialog>

#include <memory>
#include <optional>

namespace Ui {
class Berichtsangaben;
}

class Berichtsangaben : public QDialog {
    Q_OBJECT

public:
    explicit Berichtsangaben(const Kopfangaben& bisher, QWidget* parent = nullptr);
    ~Berichtsangaben() override;

    Kopfangaben Angaben() const;
    // Taken only with who makes the records.
    void accept() override;

    // Asks, starting from `bisher`; nothing where the user leaves it.
    static std::optional<Kopfangaben> Erfragen(QWidget* eltern, const Kopfangaben& bisher);

private:
    std::unique_ptr<Ui::Berichtsangaben> ui_;
};
