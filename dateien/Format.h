#pragma once

// What a register file is, told by its first bytes, the same for every
// program that reads one.

#include "register/Versuch.h"

#include <QFile>
#include <QString>

enum class Dateiformat { Csv, Arbeitsmappe };

// An Excel workbook (a zip package) or CSV. A format this program does not
// read (an old .xls, a workbook sealed with a password, an OpenDocument
// spreadsheet) fails with a message that names it. What can be read only
// once (a pipe) is taken as CSV without a look. `pfad` names the file in
// messages; an empty one is standard input.
Versuch<Dateiformat> Format_Erkennen(QFile& datei, const QString& pfad);
