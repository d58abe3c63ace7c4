#pragma once

// Where a rated register is saved, and as what, as the user answers: the
// save dialog with the ending of the format chosen, a register too long for
// an Excel worksheet saved as CSV instead, and nothing written over the
// opened register unasked.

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

// Where `ziel` is saved in the end: asked where it would write over the
// opened register, or where the register does not fit a worksheet (then as
// CSV beside it). The opened workbook with other sheets than the register's
// (`blaetter`) is never written over: those would be lost; another name is
// offered. Nothing where the user says no.
std::optional<QString> Pruefen(QWidget* eltern, const Registertabelle& tabelle, const QString& geoeffnet,
                               const QList<Blattinfo>& blaetter, const QString& ziel);

} // namespace Speicherziel
