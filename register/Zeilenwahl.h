#pragma once

// A row of a register named as people name it: by the substance's name, its
// CAS number, or the row a spreadsheet shows it in.

#include "register/Registertabelle.h"
#include "register/Versuch.h"

#include <cstddef>
#include <string_view>

// The row `wer` names: a name in the name column (case and blanks do not
// count), a CAS number, or a row number as the register counts its rows.
// Fails where none does, or more than one, naming the rows.
Versuch<std::size_t> Zeile_Suchen(const Registertabelle& tabelle, std::string_view wer);
