#pragma once

// Writing a rated register as an Excel workbook (.xlsx): a small
// SpreadsheetML package written with QuaZip and QXmlStreamWriter, one sheet
// streamed row by row. The register's own columns as they were read (number
// cells as numbers), then the result columns, their numbers as number
// cells with the decimals the CSV shows; a bold, frozen header with a
// filter; columns as wide as their first texts.

#include "register/Registertabelle.h"

#include <QIODevice>

#include <functional>

// Whether the register fits on one worksheet, its header included.
bool Passt_In_Arbeitsmappe(const Registertabelle& tabelle);

// Writes the workbook to a device open for writing. `weiter` is asked now
// and then with the share written and stops the writing where it says
// false; the device then holds no workbook. Fails where the register does
// not fit or a write failed.
Versuch<void> Arbeitsmappe_Schreiben(const Registertabelle& tabelle, QIODevice& ziel, Dezimalzeichen dezimal,
                                     const std::function<bool(double anteil)>& weiter);
