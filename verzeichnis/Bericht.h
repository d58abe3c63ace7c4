#pragma once

// The written record for the assessment file: a document with a head (the
// register's file, date and time, the program's version, the method),
// page numbers and the file's name on every page, A4 upright; as PDF or
// through the print dialog.

#include "evaluation/Dezimalzeichen.h"
#include "register/Registertabelle.h"
#include "register/Versuch.h"

#include <QString>

#include <vector>

class QPagedPaintDevice;
class QTextDocument;
class QWidget;

namespace Bericht {

// The head every report starts with.
QString Kopf(const QString& titel, const QString& datei);

// The register's report: the ranking of the rows shown (`reihenfolge`, in
// the order shown) with their inputs, scores, QBW and messages, then a
// block for each selected row with its reasons.
QString Verzeichnis(const Registertabelle& tabelle, const QString& datei, const std::vector<std::size_t>& reihenfolge,
                    const std::vector<std::size_t>& ausgewaehlt, Dezimalzeichen dezimal);

// Lays the HTML out on the device's pages, with the file's name and the
// page number at the foot of each.
void Seiten(const QString& html, QPagedPaintDevice& geraet, const QString& datei);

// The same as a PDF file, written beside the target and put in place when
// complete; fails with a German message.
Versuch<void> Als_Pdf(const QString& html, const QString& pfad, const QString& datei);

// The same through the print dialog; nothing where the user leaves it.
void Drucken(const QString& html, const QString& datei, QWidget* eltern);

} // namespace Bericht
