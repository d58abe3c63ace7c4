#pragma once

// What qbw vergleichen writes: the substance in use, then one block for each
// candidate with its axes against it, the hazards it brings and drops, and
// the verdict.

#include "register/Registertabelle.h"

#include <cstddef>
#include <string>
#include <vector>

// `zeilen`: the substance in use first, then the candidates; numbers with
// `dezimal`.
std::string Vergleichstext(const Registertabelle& tabelle, const std::vector<std::size_t>& zeilen,
                           Dezimalzeichen dezimal);
