#pragma once

// "Vergleich": the substitution check of the rows selected in the register
// window, side by side, with the verdict on each candidate and the user's
// decision; copied as a table, written as PDF or printed with the report's
// head and the edits of those rows not saved.

#include "verzeichnis/Bericht.h"
#include "verzeichnis/Kopfangaben.h"
#include "verzeichnis/Vergleichsdaten.h"

#include <QDialog>

#include <functional>
#include <memory>
#include <optional>

namespace Ui {
class Vergleichsfenster;
}

class Vergleichsfenster : public QDialog {
    Q_OBJECT

public:
    // `abweichungen`: the edits not saved of the rows compared, as the
    // record lists them; `angaben`: the record's head, asked where needed.
    Vergleichsfenster(Vergleichsdaten daten, QString datei, Bericht::Abweichungsliste abweichungen,
                      std::function<std::optional<Kopfangaben>()> angaben, QWidget* parent = nullptr);
    ~Vergleichsfenster() override;

private:
    void KopierenClick();
    void Als_PdfClick();
    void DruckenClick();
    // The record as it stands now; nothing where its head was not given.
    std::optional<Bericht::Satz> Aufzeichnung() const;
    QStringList Entscheidung() const;

    std::unique_ptr<Ui::Vergleichsfenster> ui_;
    Vergleichsdaten daten_;
    QString datei_;
    Bericht::Abweichungsliste abweichungen_;
    std::function<std::optional<Kopfangaben>()> angaben_;
};
