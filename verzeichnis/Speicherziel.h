#pragma once

// Where a rated register is saved, and as what, as the user answers: the
// save dialog with the ending of the format chosen, a register too long for
// an Excel worksheet saved as CSV instead, nothing written over the opened
// register unasked, and no sheet of a workbook replaced unasked where it
// has others.

#include "dateien/Arbeitsmappe.h"
#include "register/Registertabelle.h"

#include <QList>
#include <QString>

#include <optional>

class QWidget;

namespace Speicherziel {

// Whether a register saved to `pfad` is saved as a workbook (.xlsx).
bool Ist_Arbeitsmappe(const QString& pfad);

// The save dialog, in the folder last used, offering "<name>_bewertet.xlsx"
// for the register opened from `geoeffnet`. Nothing where the user leaves it.
std::optional<QString> Erfragen(QWidget* eltern, const QString& geoeffnet);

struct Ziel {
    QString pfad;
    // Where it is the workbook opened: the sheet the register was read
    // from, which it takes the place of.
    QString gelesen_aus;
};

// Where `ziel` is saved in the end: asked where it would write over the
// opened register, or where the register does not fit a worksheet (then as
// CSV beside it). A workbook there keeps its other sheets; where it has
// others beside the one the register takes the place of, the user is asked,
// with their names. A workbook that cannot be read is not written over, and
// another name is offered. `blatt`: the sheet of `geoeffnet` the register
// was read from. Nothing where the user says no.
std::optional<Ziel> Pruefen(QWidget* eltern, const Registertabelle& tabelle, const QString& geoeffnet,
                            const QString& blatt, const QString& ziel);

} // namespace Speicherziel
