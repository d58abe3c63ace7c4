#pragma once

// Where the rated rows of a register go as it is read (Verarbeitung.h):
// section by section, each filled on a thread of its own and taken in the
// register's order, or a whole table.

#include "dateien/Lesen.h"
#include "register/Registertabelle.h"

#include <cstdint>
#include <functional>
#include <memory>

// A section of a register's rows as its sink is told of it.
struct Abschnittsmass {
    std::size_t nummer = 0;
    std::uint64_t bytes = 0; // as many as it has in the file
    // Of a register read twice, as its first pass found the section: the
    // rows before it, its own, and the bytes of the rows before it.
    std::uint64_t zeilen_davor = 0;
    std::uint64_t zeilen = 0;
    std::uint64_t bytes_davor = 0;
};

// The rows of one section, each with its rating, in their order.
class Abschnittsziel {
public:
    virtual ~Abschnittsziel() = default;
    virtual void Zeile(const Rohzeile& zeile, const Zeilenergebnis& ergebnis) = 0;
};

// Where the rated rows of a register go.
class Registersenke {
public:
    virtual ~Registersenke() = default;
    // Once the header and how the rows are read are known, before any row.
    // A failure stops the reading.
    virtual Versuch<void> Beginnen(const Lesebefund& befund) = 0;
    // The place for the rows of a section; asked on the thread that reads
    // them, several at once.
    virtual std::unique_ptr<Abschnittsziel> Abschnitt(const Abschnittsmass& mass) = 0;
    // A section whose rows are all there, in the register's order, on the
    // caller's thread. A failure stops the reading.
    virtual Versuch<void> Nehmen(std::unique_ptr<Abschnittsziel> abschnitt) = 0;
    // A register that was read whole before its rows could be rated (a
    // workbook: all its rows tell its convention), rated.
    virtual Versuch<void> Tabelle(std::shared_ptr<Registertabelle> tabelle) = 0;
    // Once every row is there.
    virtual Versuch<void> Beenden() = 0;
};

// Asked now and then with the share read; false stops the reading, which
// then fails as stopped (Fehlerart::Abgebrochen).
using Fortschritt = std::function<bool(double anteil)>;
