#pragma once

// Saving a rated register: as CSV in the format of qbw bewerten (with the
// reasons), or as an Excel workbook. Both write a new file beside the
// target (QSaveFile) and put it in place only when it is complete, so a save
// that fails or is stopped leaves whatever file was there as it was.

#include "dateien/Mappenschreiber.h"
#include "register/Registertabelle.h"

#include <QString>

#include <functional>

// Asked now and then with the share written; false stops the save, which
// then writes nothing and is no failure.
using Speicherfortschritt = std::function<bool(double anteil)>;

// Each fails with the German message "Die Datei „…“ konnte nicht
// gespeichert werden: …". CSV is UTF-8 with a byte-order mark, so that a
// German Excel reads the umlauts.
Versuch<void> Als_Csv_Speichern(const Registertabelle& tabelle, const QString& pfad, char trenner,
                                Dezimalzeichen dezimal, const Speicherfortschritt& weiter = {});
Versuch<void> Als_Xlsx_Speichern(const Registertabelle& tabelle, const QString& pfad, Dezimalzeichen dezimal,
                                 const Speicherfortschritt& weiter = {});
