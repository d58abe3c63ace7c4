#pragma once

// Which decimal separator a register writes its MAK values with. In this
// order: what the user chose; a point where the fields are separated by
// commas (such a file cannot hold decimal commas); the register's own MAK
// values, where some read under one convention only ("2,5", "0,04" and
// "1.200,5" only with a comma, "0.5" and "1,200.5" only with a point), the
// majority of them; else the regional settings. Number cells of a
// spreadsheet say nothing here: they need no convention.

#include "evaluation/Dezimalzeichen.h"

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

struct Dezimalentscheidung {
    enum class Grund { Gewaehlt, Feldtrenner, Verzeichnis, Regional };
    Dezimalzeichen zeichen;
    Grund grund = Grund::Regional;
    // Where the register decided: the first of its values that did, as
    // written, and the line it stands on.
    std::string beleg;
    long zeile = 0;
};

// The MAK values of a register as evidence, collected while it is read.
class Dezimalbelege {
public:
    void Feld(std::string_view mak, long zeile);
    // The evidence of the lines after these, counted from 1 there, where
    // `zeilen_davor` lines come before them.
    void Anhaengen(const Dezimalbelege& danach, long zeilen_davor);
    // Komma or Punkt by the majority of the values that decide; nothing where
    // none does or as many decide either way.
    std::optional<Dezimalentscheidung> Entscheidung() const;

private:
    struct Seite {
        std::uint64_t anzahl = 0;
        std::string erster;
        long zeile = 0;
    };
    Seite komma_;
    Seite punkt_;
};

// The whole order of decision. `belege` are the register's values, where
// they have been read.
Dezimalentscheidung Dezimal_Entscheiden(std::optional<Dezimalzeichen> gewaehlt, char feldtrenner,
                                        const Dezimalbelege* belege, Dezimalzeichen regional);
