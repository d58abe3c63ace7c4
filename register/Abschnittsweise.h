#pragma once

// A CSV register file rated on several threads: cut where a pass before
// found records to begin (Vorlauf_Lesen), each section read, rated and written
// by itself, and the sections' output and row messages passed on in the
// register's order, the same bytes as rating it in one go. Only a few sections
// wait to be written at any time: memory stays flat.

#include "register/Register.h"

#include <cstdint>
#include <functional>
#include <limits>
#include <memory>
#include <span>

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

// Where the bytes of a register can be read from any place, by several
// threads at once: a file.
class Bereichsquelle {
public:
    static constexpr std::uint64_t Ende = std::numeric_limits<std::uint64_t>::max();

    virtual ~Bereichsquelle() = default;
    // The bytes from `anfang` up to `ende`, or up to the end of the file.
    virtual std::unique_ptr<Quelle> Bereich(std::uint64_t anfang, std::uint64_t ende) = 0;
};

// Vorlauf_Lesen for a file of `groesse` bytes, on two threads: the second
// half is read from the first line that begins in it, as if no quoted field
// ran across it; where the records of the first half do not end exactly
// there, the first thread reads on to the end by itself. `weiter` is asked
// on the caller's thread, with about the bytes both have read.
Versuch<Registervorlauf> Vorlauf_In_Haelften(Bereichsquelle& datei, std::uint64_t groesse, char trenner,
                                             std::uint64_t abschnittsgroesse = Abschnittsgroesse,
                                             const std::function<bool(std::uint64_t verbraucht)>& weiter = {},
                                             const Spaltenwahl& wahl = {});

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
