#pragma once

// Writing a rated register as an Excel workbook (.xlsx): a small
// SpreadsheetML package written with QuaZip and QXmlStreamWriter, one sheet
// streamed row by row. The register's own columns as they were read (number
// cells as numbers), then the result columns, their numbers as number
// cells with the decimals the CSV shows; the MAK as a number cell where it
// is a number; a bold, frozen header with a filter; columns as wide as
// their first texts. Nothing is cut: a register with a cell longer than an
// Excel cell holds is refused.

#include "register/Registertabelle.h"

#include <QIODevice>
#include <QString>

#include <functional>
#include <vector>

// The name of the one worksheet a saved workbook has.
inline const QString Verzeichnisblatt = QStringLiteral("Verzeichnis");

// Whether the register fits on one worksheet, its header included.
bool Passt_In_Arbeitsmappe(const Registertabelle& tabelle);
// The rows (at most `hoechstens`) with a cell longer than an Excel cell
// holds: a workbook would cut it.
std::vector<std::size_t> Zu_Lange_Zellen(const Registertabelle& tabelle, std::size_t hoechstens);

// Writes the workbook to a device open for writing. `weiter` is asked now
// and then with the share written and stops the writing where it says
// false; the device then holds no workbook. Fails where the register does
// not fit or a write failed.
Versuch<void> Arbeitsmappe_Schreiben(const Registertabelle& tabelle, QIODevice& ziel, Dezimalzeichen dezimal,
                                     const std::function<bool(double anteil)>& weiter);
