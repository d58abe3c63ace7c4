#pragma once

// What the status bar counts of the register shown: its substances, how
// many were rated and how many not, how many the filters show and how many
// cells were changed.

#include "register/Registertabelle.h"

#include <QString>

QString Zaehlerstand(const Registertabelle* tabelle, int angezeigt, std::size_t geaendert);
