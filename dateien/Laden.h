#pragma once

// Reading a register file into a rated table: CSV (its field separator
// found in the header line) or an Excel workbook, with progress and a way to
// stop. Used by the register window on a worker thread and by qbw for
// workbooks.

#include "dateien/Arbeitsmappe.h"
#include "evaluation/Dezimalzeichen.h"
#include "register/Registertabelle.h"

#include <QList>
#include <QPromise>
#include <QString>

#include <functional>
#include <memory>
#include <optional>

struct Ladeauftrag {
    QString pfad;
    // The program's separator: number cells are written with it, and where
    // nothing else decides, the register is read with it.
    Dezimalzeichen anzeige;
    std::optional<Dezimalzeichen> dezimal; // the register's, where the user chose one
    std::optional<int> blatt;              // the worksheet chosen; else the first visible one that holds a register
    // How the user switches the convention, for the rows' messages.
    std::string_view auf_punkt = "--dezimal .";
    std::string_view auf_komma = "--dezimal ,";
};

struct Ladeergebnis {
    Versuch<std::shared_ptr<Registertabelle>> tabelle = Fehlschlag{};
    QList<Blattinfo> blaetter;   // a workbook's worksheets, also where reading failed
    int blatt = -1;              // the one read
    char trenner = ';';          // a CSV file's field separator
    Dezimalentscheidung dezimal; // how its numbers were read, and why so
};

// Asked now and then with the share read; false stops the reading, which
// then gives no table.
using Fortschritt = std::function<bool(double anteil)>;

Ladeergebnis Laden(const Ladeauftrag& auftrag, const Fortschritt& weiter = {});

// The same on a worker thread: progress from 0 to Fortschritt_Max, and a
// cancelled promise stops between rows with no result.
inline constexpr int Fortschritt_Max = 1000;
void Laden(QPromise<Ladeergebnis>& promise, const Ladeauftrag& auftrag);
