#pragma once

// The parts that say what a workbook holds, written again for a register
// written into it by a plan: the workbook with its sheets, its names and
// its calculation's settings, the workbook's relationships, and the
// package's content types. All else in them stays as it was.

#include "dateien/Mappenplan.h"

#include <QByteArray>
#include <QString>

// `filter`: the range of the register's filter, "$A$1:$K$33". Where a
// sheet is replaced, Excel calculates the workbook anew on opening: the
// other sheets' formulas may read it.
Versuch<QByteArray> Mappe_Umschreiben(const QByteArray& mappe, const Mappenplan& plan, const QString& filter);
Versuch<QByteArray> Mappenbeziehungen_Umschreiben(const QByteArray& beziehungen, const QString& mappenteil,
                                                  const Mappenplan& plan);
Versuch<QByteArray> Inhaltstypen_Umschreiben(const QByteArray& typen, const Mappenplan& plan);
