#pragma once

// Writing a rated register: its header, then each row with its rating, in
// the register's order. A CSV file and a workbook's sheet are written so,
// whether the rows come from a table in memory (Registertabelle::Schreiben)
// or, section by section, from a register being read.

#include "register/Versuch.h"
#include "register/Zeilenbewertung.h"

#include <string>
#include <vector>

class Registerschreiber {
public:
    virtual ~Registerschreiber() = default;
    // The register's own columns; the result columns follow them.
    virtual void Kopf(const std::vector<std::string>& namen) = 0;
    // A row as its source gave it, rated into `ergebnis`.
    virtual void Zeile(const Rohzeile& zeile, const Zeilenergebnis& ergebnis) = 0;
    // A write has failed: the rows after it are not written.
    virtual bool Gescheitert() const = 0;
    // Writes what is left; fails where this or any earlier write did.
    virtual Versuch<void> Beenden() = 0;
};
