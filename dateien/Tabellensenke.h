#pragma once

// A register read into a rated table in memory, as the register window
// shows it: made room for all the rows a first pass counted, each section
// stored in its place by the thread that reads it.

#include "dateien/Registersenke.h"

#include <memory>

class Tabellensenke : public Registersenke {
public:
    // Only a register read twice, whose rows its first pass counted, or a
    // workbook's, which comes as a table.
    Versuch<void> Beginnen(const Lesebefund& befund) override;
    std::unique_ptr<Abschnittsziel> Abschnitt(const Abschnittsmass& mass) override;
    Versuch<void> Nehmen(std::unique_ptr<Abschnittsziel> abschnitt) override;
    Versuch<void> Tabelle(std::shared_ptr<Registertabelle> tabelle) override;
    Versuch<void> Beenden() override;
    // The table, once read.
    std::shared_ptr<Registertabelle> Genommen() { return tabelle_; }

private:
    std::shared_ptr<Registertabelle> tabelle_;
};
