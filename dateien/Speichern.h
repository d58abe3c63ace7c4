#pragma once

// Saving a rated register: as CSV in the format of qbw bewerten (with the
// reasons), or as an Excel workbook. Both write a new file beside the
// target and put it in place only when it is complete, so a save that
// fails or is stopped leaves whatever file was there as it was.

#include "dateien/XlsxSchreiber.h"
#include "register/Registertabelle.h"

#include <QString>

#include <functional>

// Asked now and then with the share written; false stops the save.
using Speicherfortschritt = std::function<bool(double anteil)>;

// Each gives the German message where the save failed, else nothing.
// CSV is UTF-8 with a byte-order mark, so that a German Excel reads the
// umlauts.
QString Als_Csv_Speichern(const Registertabelle& tabelle, const QString& pfad, char trenner, char dezimal,
                          const Speicherfortschritt& weiter = {});
// The same columns as the CSV; numbers as numbers, a bold frozen header with
// a filter, columns as wide as their texts. Written by qbw-xlsx, which lies
// beside the program or in its libexec folder.
QString Als_Xlsx_Speichern(const Registertabelle& tabelle, const QString& pfad, char dezimal,
                           const Speicherfortschritt& weiter = {});
