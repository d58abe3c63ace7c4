#pragma once

// Reading a register file into a rated table, as the register window and
// qbw vergleichen take it: the pipeline (Verarbeitung.h) into a table
// (Tabellensenke), with progress and a way to stop.

#include "dateien/Verarbeitung.h"
#include "register/Registertabelle.h"

#include <QList>
#include <QPromise>

#include <memory>
#include <string>
#include <vector>

struct Ladeergebnis {
    Versuch<std::shared_ptr<Registertabelle>> tabelle = Fehlschlag{Fehlerart::Abgebrochen, {}};
    QList<Blattinfo> blaetter;      // a workbook's worksheets, also where reading failed
    int blatt = -1;                 // the one read
    char trenner = ';';             // a CSV file's field separator
    Dezimalentscheidung konvention; // how its numbers were read, and why so
    // Where the header lacks a column: the row that would be the header, for
    // the user to say which column holds what.
    std::vector<std::string> kopfzeile;
};

// A reading stopped gives no table.
Ladeergebnis Laden(const Leseauftrag& auftrag, const Fortschritt& weiter = {});

// The same on a worker thread: progress from 0 to Fortschritt_Max, and a
// cancelled promise stops between rows with no result.
inline constexpr int Fortschritt_Max = 1000;
void Laden(QPromise<Ladeergebnis>& promise, const Leseauftrag& auftrag);

// The register `tabelle`, read by `auftrag` with the convention `bisher`,
// with other columns for what is rated (the user's word `wahl`): every row
// is rated again. Where the MAK column changed and the user chose no
// convention, the new column's values decide it where they can. Gives the
// convention now; fails where the header will not do with `wahl`, and the
// table is as it was.
Versuch<Dezimalentscheidung> Neu_Zuordnen(Registertabelle& tabelle, const Spaltenwahl& wahl,
                                          const Dezimalentscheidung& bisher, const Leseauftrag& auftrag);
