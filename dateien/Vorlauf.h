#pragma once

// The first pass over a CSV register before it is rated: its header, the
// evidence of its decimal separator, and where its records begin, so that
// it can be cut into sections to be read side by side.

#include "dateien/Csv_Leser.h"
#include "register/Dezimalentscheidung.h"
#include "register/Register.h"

#include <cstdint>
#include <functional>
#include <limits>
#include <memory>
#include <string>
#include <vector>

// A place in a CSV register where a record begins.
struct Abschnitt {
    std::uint64_t anfang = 0;            // bytes before it
    long zeile = 1;                      // its line
    std::uint64_t datensaetze_davor = 0; // records before it, after the header
};

// What one pass over a CSV register learns before it is rated: its header,
// the evidence of its decimal separator (every MAK value), and where its
// rows can be cut into sections of about `abschnittsgroesse` bytes to be
// rated side by side; the first section begins after the header. Fails
// where the header lacks the rated columns. `weiter` is asked now and then
// with the bytes read so far; false stops the pass, with what it found
// until then.
struct Registervorlauf {
    Registerkopf kopf;
    Dezimalbelege belege;
    std::vector<Abschnitt> abschnitte;
    std::uint64_t datensaetze = 0; // after the header
};
inline constexpr std::uint64_t Abschnittsgroesse = std::uint64_t{1} << 20;
Versuch<Registervorlauf> Vorlauf_Lesen(Quelle& ein, char trenner, std::uint64_t abschnittsgroesse = Abschnittsgroesse,
                                       const std::function<bool(std::uint64_t verbraucht)>& weiter = {},
                                       const Spaltenwahl& wahl = {});
// A CSV register's first record as the names of its header, in UTF-8.
Versuch<std::vector<std::string>> Kopffelder_Lesen(Csv_Leser& leser);
// Its steps: the header; then the records from where `leser` stands until
// the end or the first to end at `bis` or after, into `vorlauf`, the first
// section beginning with the first of them.
Versuch<Registerkopf> Vorlaufkopf_Lesen(Csv_Leser& leser, const Spaltenwahl& wahl = {});
Versuch<void> Vorlauf_Fortsetzen(Csv_Leser& leser, Registervorlauf& vorlauf, std::uint64_t abschnittsgroesse,
                                 std::uint64_t bis, const std::function<bool(std::uint64_t verbraucht)>& weiter);

// Vorlauf_Lesen for a file of `groesse` bytes, in `teile` parts side by
// side, each on a thread of its own: a part is read from the first line
// that begins in it, as if no quoted field ran across it; where the records
// before it do not end exactly there, it is read again from where they do.
// `weiter` is asked on the caller's thread, with about the bytes all parts
// have read.
Versuch<Registervorlauf> Vorlauf_In_Teilen(Bereichsquelle& datei, std::uint64_t groesse, char trenner, unsigned teile,
                                           std::uint64_t abschnittsgroesse = Abschnittsgroesse,
                                           const std::function<bool(std::uint64_t verbraucht)>& weiter = {},
                                           const Spaltenwahl& wahl = {});
