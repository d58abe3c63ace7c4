#pragma once

// "Angaben für Berichte": the company, the area and who makes the records,
// asked before the first report and changeable from the menu; with a
// register open, also which of its own columns the report's ranking
// carries beside what is rated.

#include "verzeichnis/Berichtsspalten.h"
#include "verzeichnis/Kopfangaben.h"

#include <QDialog>

#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace Ui {
class Berichtsangaben;
}
class QComboBox;

class Berichtsangaben : public QDialog {
    Q_OBJECT

public:
    // `kopf`: the register's own columns, none where no register is open;
    // `spalten`: those the report carries so far.
    explicit Berichtsangaben(const Kopfangaben& bisher, const std::vector<std::string>& kopf = {},
                             const Berichtsspalten& spalten = {}, QWidget* parent = nullptr);
    ~Berichtsangaben() override;

    Kopfangaben Angaben() const;
    // Taken only with who makes the records.
    void accept() override;
    Berichtsspalten Spalten() const;

    // Asks, starting from what the user said before, and remembers what
    // the user says, the columns for registers with the header `kopf`;
    // nothing where the user leaves it.
    static std::optional<Kopfangaben> Erfragen(QWidget* eltern, const std::vector<std::string>& kopf);

private:
    QComboBox* Auswahl(Berichtsspalte art) const;

    std::unique_ptr<Ui::Berichtsangaben> ui_;
};
