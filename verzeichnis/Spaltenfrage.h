#pragma once

// Which column of a register holds what, where the names do not tell: asked
// of the user ("Spalten zuordnen"), remembered for registers with the same
// header, and taken from memory for the next one.

#include "dateien/Laden.h"

#include <optional>

class QWidget;

namespace Spaltenfrage {

// A reading that failed, in the window's words: where a column is missing,
// with where to assign one.
QString Meldung(const Fehlschlag& fehlschlag);

// A register could not be read for its header: the columns to read it with
// again, remembered or chosen now; nothing where the user left it, or
// where the failure was another.
std::optional<Spaltenwahl> Nach_Fehlschlag(QWidget* eltern, const Ladeergebnis& ergebnis, const Leseauftrag& auftrag);

// What a register is rated by: its columns, as the user said, and its
// decimal convention.
struct Zuordnung {
    Spaltenwahl wahl;
    Dezimalentscheidung konvention;
};

// A register just read, rated again with the columns the user chose for its
// header before, where they differ from those it was read with: what it is
// rated by now.
std::optional<Zuordnung> Gemerkte_Anwenden(Registertabelle& tabelle, const Dezimalentscheidung& bisher,
                                           const Leseauftrag& auftrag);

// The register shown, rated again with the columns the user chooses now,
// which are remembered: what it is rated by now; nothing where the user
// left it. Fails where the choice will not do, and the register is as it was.
Versuch<std::optional<Zuordnung>> Erfragen(QWidget* eltern, Registertabelle& tabelle, const Dezimalentscheidung& bisher,
                                           const Leseauftrag& auftrag);

} // namespace Spaltenfrage
