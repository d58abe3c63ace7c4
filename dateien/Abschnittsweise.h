#pragma once

// A CSV register file rated on several threads: cut where a pass before
// found records to begin (Vorlauf_Lesen), each section read, rated and written
// by itself, and the sections' output and row messages passed on in the
// register's order, the same bytes as rating it in one go. Only a few sections
// wait to be written at any time: memory stays flat.

#include "dateien/Csv_Registerschreiber.h"
#include "dateien/Vorlauf.h"
#include "register/Register.h"

#include <cstdint>
#include <functional>
#include <limits>
#include <memory>
#include <span>

enum Ausgang { Alle_Bewertet = 0, Zeilen_Fehlerhaft = 1, Nicht_Bewertbar = 2 };

struct Registeroptionen {
    char trenner = ';';
    Dezimalregel regel;     // how the register writes numbers
    Dezimalzeichen ausgabe; // the results' decimal separator
    bool begruendung = false;
    Spaltenwahl spalten; // the user's word on which column holds what
    // Told of the header once it is read, before any row.
    std::function<void(const Registerkopf& kopf)> kopf_gelesen;
};

// Told of each row that could not be rated: its line and why.
using Zeilenmeldung = std::function<void(long zeile, std::string_view meldung)>;

// Reads the register from `ein`, rates it and writes it to `aus`. Nothing is
// written where the register cannot be rated as a whole; a failed read or
// write fails the whole.
Versuch<Ausgang> Register_Bewerten(Quelle& ein, Senke& aus, const Zeilenmeldung& meldung,
                                   const Registeroptionen& optionen);

// Rates the rows `leser` gives into `schreiber`, until their end, a failed
// read or a failed write (which the writer keeps).
Versuch<Ausgang> Zeilen_Bewerten(Registerleser& leser, Csv_Registerschreiber& schreiber, const Dezimalregel& regel,
                                 const Zeilenmeldung& meldung);

// How a register is cut for rating side by side: on how many threads,
// sections of about how many bytes, and how many sections rated ahead of
// the one written may wait. Sections in work and waiting are what memory
// holds of a register read: their count and size follow the memory given,
// not the number of cores.
struct Abschnittsplan {
    unsigned threads = 1;
    std::uint64_t groesse = Abschnittsgroesse;
    std::size_t voraus = 2;
};
// For `kerne` processors and about `speicher` bytes for the sections in
// work and waiting; a rated section takes about 3.5 times its bytes.
Abschnittsplan Abschnitte_Planen(unsigned kerne, std::uint64_t speicher);

// The rows of section `nummer` of a CSV register file cut into `abschnitte`,
// whose header is `kopf`.
class Abschnittsleser {
public:
    Abschnittsleser(Bereichsquelle& datei, std::span<const Abschnitt> abschnitte, std::size_t nummer, char trenner,
                    const Registerkopf& kopf);
    Registerleser& Leser() { return leser_; }

private:
    std::unique_ptr<Quelle> bytes_;
    Csv_Zeilenquelle zeilen_;
    Registerleser leser_;
};

// Register_Bewerten for a file its first pass cut into sections (at least
// one), on the plan's threads beside the caller's, which writes.
Versuch<Ausgang> Abschnittsweise_Bewerten(Bereichsquelle& datei, const Registervorlauf& vorlauf, Senke& aus,
                                          const Zeilenmeldung& meldung, const Registeroptionen& optionen,
                                          const Abschnittsplan& plan);
