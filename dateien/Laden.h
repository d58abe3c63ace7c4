#pragma once

// Reading a register file into a table, rated, off the window's thread:
// CSV (separator found in the header line) or an Excel workbook, with
// progress and a way to stop.

#include "register/Registertabelle.h"

#include <QPromise>
#include <QString>
#include <QStringList>

#include <memory>
#include <optional>

struct Ladeauftrag {
    QString pfad;
    char regional = ',';         // the regional settings' decimal separator
    std::optional<char> dezimal; // the register's, where the user chose one
    int blatt = 0;               // which worksheet of a workbook
};

struct Ladeergebnis {
    std::shared_ptr<const Registertabelle> tabelle; // none where reading failed
    QString fehler;                                 // German, where it failed
    QStringList blaetter;                           // a workbook's worksheets
    char trenner = ';';                             // a CSV file's field separator
    char dezimal = ',';                             // the convention the register was read with
};

// Runs on a worker thread (QtConcurrent::run); progress goes from 0 to
// Fortschritt_Max, and a cancelled promise stops between rows with no result.
inline constexpr int Fortschritt_Max = 1000;
void Laden(QPromise<Ladeergebnis>& promise, const Ladeauftrag& auftrag);

// The same, without a thread: for tests and benchmarks.
Ladeergebnis Laden(const Ladeauftrag& auftrag);
