#pragma once

// A workbook's register read for the pipeline (Verarbeitung.h): the sheet
// that holds it, its rows read whole, since together they tell the
// register's convention, rated once it is decided, and handed to the sink
// as a table.

#include "dateien/Registersenke.h"

#include <QFile>

// The worksheet chosen (Leseauftrag::blatt, Leseauftrag::blattname), else
// the first visible one whose header holds the rated columns (a cover sheet
// or an old, hidden register may come first).
Lesebefund Mappe_Verarbeiten(QFile& datei, const Leseauftrag& auftrag, Registersenke& senke, const Fortschritt& weiter);
