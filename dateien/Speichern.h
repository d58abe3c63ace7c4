#pragma once

// Saving a rated register: as CSV in the format of qbw bewerten (with the
// reasons), or as an Excel workbook. Both write a new file beside the
// target (QSaveFile) and put it in place only when it is complete, so a save
// that fails or is stopped leaves whatever file was there as it was.

#include "dateien/Mappenschreiber.h"
#include "register/Registertabelle.h"

#include <QIODevice>
#include <QString>

#include <functional>

// Asked now and then with the share written; false stops the save, which
// then writes nothing and is no failure.
using Speicherfortschritt = std::function<bool(double anteil)>;

// Fills a new file: true once it is complete, false where it stopped.
using Fuellen = std::function<Versuch<bool>(QIODevice& ziel)>;

// Writes a file beside `pfad` and puts it in place when complete, with the
// permissions of the file it replaces: a write that fails or stops leaves
// what was there as it was. A name too long to leave room for a temporary
// name beside it is written under a short one. Fails with the German
// message "Die Datei „…“ konnte nicht gespeichert werden: …".
Versuch<void> Sicher_Schreiben(const QString& pfad, const Fuellen& fuellen);

// Each fails with the German message "Die Datei „…“ konnte nicht
// gespeichert werden: …". CSV is UTF-8 with a byte-order mark, so that a
// German Excel reads the umlauts.
Versuch<void> Als_Csv_Speichern(const Registertabelle& tabelle, const QString& pfad, char trenner,
                                Dezimalzeichen dezimal, const Speicherfortschritt& weiter = {});
// A workbook there is written over with its other sheets as they were
// (Arbeitsmappe_Schreiben); one that cannot be read whole, or is no
// workbook, is not written over. `gelesen_aus`: where `pfad` is the workbook
// the register was read from, the sheet it was read from. Gives the
// worksheets of the file written.
Versuch<Mappenblaetter> Als_Xlsx_Speichern(const Registertabelle& tabelle, const QString& pfad, Dezimalzeichen dezimal,
                                           const Speicherfortschritt& weiter = {}, const QString& gelesen_aus = {});
