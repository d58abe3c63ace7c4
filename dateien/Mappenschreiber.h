#pragma once

// Writing a rated register as an Excel workbook (.xlsx): a SpreadsheetML
// package written with QuaZip and QXmlStreamWriter. Written over a
// workbook, the register takes the place of one of its sheets or is added
// as one (Mappenplan), and the other sheets stay as they were, with all
// they need: the texts they share, their formats, their names, their
// order and whether they are hidden. Written anew, it is the workbook's
// one sheet. Nothing is cut: a register with a cell longer than an Excel
// cell holds is refused.

#include "dateien/Mappenbestand.h"
#include "dateien/Mappenplan.h"
#include "register/Registertabelle.h"

#include <QIODevice>
#include <QString>

#include <functional>
#include <vector>

// Whether the register fits on one worksheet, its header included.
bool Passt_In_Arbeitsmappe(const Registertabelle& tabelle);
// The rows (at most `hoechstens`) with a cell longer than an Excel cell
// holds: a workbook would cut it.
std::vector<std::size_t> Zu_Lange_Zellen(const Registertabelle& tabelle, std::size_t hoechstens);

// Writes the register into `bestand`, the workbook written over or a new
// one, onto a device open for writing; `gelesen_aus` as Planen takes it.
// `weiter` is asked now and then with the share written and stops the
// writing where it says false; the device then holds no workbook. Fails
// where the register does not fit, the old workbook cannot be read whole
// (Nicht_Zu_Erhalten) or a write failed. Gives the worksheets written.
Versuch<Mappenblaetter> Arbeitsmappe_Schreiben(const Registertabelle& tabelle, const Mappenbestand& bestand,
                                               const QString& gelesen_aus, QIODevice& ziel, Dezimalzeichen dezimal,
                                               const std::function<bool(double anteil)>& weiter);
