#pragma once

// What the status bar counts of the register shown: its substances, how
// many were rated and how many not, how many have data gaps, how many the
// filters show and how many cells were changed; and the inputs it has no
// column for.

#include "register/Registertabelle.h"

#include <QString>

QString Zaehlerstand(const Registertabelle* tabelle, int angezeigt, std::size_t geaendert);

// The inputs the register has no column for, empty in every row: "Ohne
// Spalte im Verzeichnis, in jeder Zeile leer: EU, WGK"; empty where every
// input has its column.
QString Ohne_Spalte(const Registertabelle& tabelle);
