#pragma once

// The CLP classes a register or a safety data sheet names beside the
// statements, as far as they decide an H-statement's R-phrase
// (catalogue/H_Kategorien.h).

#include <cstdint>
#include <string_view>

// The categories a text of classes gives ("Skin Corr. 1B; Acute Tox. 3",
// "Hautätz. 1A", "Akute Tox. 2"), as Einstufungsmerkmal bits; classes that
// decide nothing here are passed over. With `nackt`, a category without its
// class counts too ("(1B)" behind a statement of skin corrosion).
std::uint8_t Einstufung_Lesen(std::string_view text, bool nackt = false);
