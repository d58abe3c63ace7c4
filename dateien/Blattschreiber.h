#pragma once

// The worksheet of a saved register, streamed row by row: the register's
// own columns as they were read (number cells as numbers), then the result
// columns, their numbers as number cells with the decimals the CSV shows;
// the MAK as a number cell where it is a number; a bold, frozen header with
// a filter; columns as wide as their first texts.

#include "dateien/Mappenformate.h"
#include "dateien/Ooxml.h"
#include "register/Registertabelle.h"

#include <QString>
#include <QXmlStreamWriter>

#include <array>
#include <functional>

// Where the register stands on its sheet, header included: "$A$1:$K$33".
QString Blattbereich(const Registertabelle& tabelle);

// Writes the worksheet part, its cells with the numbers of `formate`;
// `gewaehlt`: the sheet shown when the workbook opens. `weiter` is asked
// now and then with the rows written; false where it stopped the writing.
// A write that fails ends it too, and is the device's to tell.
bool Blatt_Schreiben(QXmlStreamWriter& xml, const Registertabelle& tabelle, Dezimalzeichen dezimal,
                     const std::array<int, Zellformate>& formate, bool gewaehlt,
                     const std::function<bool(std::size_t zeilen)>& weiter);
