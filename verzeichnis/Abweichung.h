#pragma once

// A cell edited in the window and not saved: what the file holds there.

#include <QString>

#include <cstddef>

struct Abweichung {
    std::size_t zeile;
    std::size_t spalte;
    QString in_der_datei;
};
