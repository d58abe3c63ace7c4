#pragma once

// The cell formats a saved register is written with, in a workbook's styles
// part: taken where the part has them already (a workbook saved before),
// else added after the workbook's own formats, which keep their numbers, so
// that its other sheets look as they did.

#include "register/Versuch.h"

#include <QByteArray>

#include <array>

// How a register's cells are shown.
enum Zellformat { Normal, Fett, Zwei_Stellen, Vier_Stellen, Datum, Zellformate };

struct Formate {
    QByteArray teil;                        // the styles part with them
    std::array<int, Zellformate> nummern{}; // each format's number in it
};

// The styles part of a new workbook: the font, fills and border every
// workbook has, one cell format.
QByteArray Neue_Formate();

// `stile` with the formats. Fails where it is no valid XML.
Versuch<Formate> Formate_Einfuegen(const QByteArray& stile);
