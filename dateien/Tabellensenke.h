#pragma once

// A register read into a rated table in memory, as the register window
// shows it: each section into a table of its own, which the whole takes
// over in order, reserved for the rows the first pass counted.

#include "dateien/Registersenke.h"

#include <memory>
#include <mutex>
#include <vector>

class Tabellensenke : public Registersenke {
public:
    Versuch<void> Beginnen(const Lesebefund& befund) override;
    std::unique_ptr<Abschnittsziel> Abschnitt(const Abschnittsmass& mass) override;
    Versuch<void> Nehmen(std::unique_ptr<Abschnittsziel> abschnitt) override;
    Versuch<void> Tabelle(std::shared_ptr<Registertabelle> tabelle) override;
    Versuch<void> Beenden() override { return {}; }
    // The table, once read.
    std::shared_ptr<Registertabelle> Genommen() { return tabelle_; }

private:
    std::shared_ptr<Registertabelle> tabelle_;
    std::mutex mutex_;
    // Tables of sections taken over, used again for later ones: the
    // sections of a large register then need no fresh memory each, which
    // the system hands out slowly.
    std::vector<Registertabelle> frei_;
};
