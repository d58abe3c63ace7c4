#pragma once

// A register read once, as a stream, cut into sections at its records, so
// that they can be rated side by side: from its first bytes, read ahead,
// then from the rest as it comes.

#include "dateien/Csv_Leser.h"

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>

// A section of a stream: its bytes, which begin with a record and end with
// one (the last may end the stream anywhere), and the line it begins on; or
// why the stream could not be read on.
struct Stromabschnitt {
    std::string text;
    std::uint64_t groesse = 0;
    long zeile = 0;
    std::optional<Fehlschlag> fehler;
};

class Stromteiler {
public:
    // The stream's first bytes are `vorschau`, its records beginning at
    // `anfang` there, on line `zeile`; the rest comes from `rest`. Sections
    // have about `groesse` bytes, more where a record is longer, and fewer
    // while much of `vorschau` is still held.
    Stromteiler(std::string vorschau, std::size_t anfang, long zeile, Quelle& rest, char trenner,
                std::uint64_t groesse);
    // The next section; nothing at the end, or after a section that failed.
    std::optional<Stromabschnitt> Naechster();

private:
    Stromabschnitt Abschnitt(std::string text, long zeilen);
    std::size_t Vorschaufenster() const;
    std::optional<Stromabschnitt> Aus_Der_Vorschau();
    // Reads on behind the open bytes until they hold `bis` bytes or the
    // stream ends.
    Versuch<void> Nachlesen(std::size_t bis);

    // The bytes read ahead: those before `pos_` are given out, and the
    // memory of those before `frei_` is given back.
    std::string vorschau_;
    std::size_t pos_;
    std::size_t frei_ = 0;
    long zeile_;
    Quelle& rest_;
    char trenner_;
    std::size_t groesse_;
    std::string offen_; // read and not yet given out, from a record's start
    bool am_ende_ = false;
    bool fertig_ = false;
};
