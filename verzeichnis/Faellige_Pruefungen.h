#pragma once

// "Prüfung fällig": the section of the register's report that lists the
// rows shown whose entry in the column "Ersatzstoffprüfung" names a next
// review whose time has come (a day on or before today, a month from its
// first day): its row, its substance and the review, the longest due
// first. None where the register has no such column.

#include "register/Registertabelle.h"

#include <QDate>

#include <vector>

class Seitensatz;

void Faellige_Pruefungen_Setzen(Seitensatz& satz, const Registertabelle& tabelle,
                                const std::vector<std::size_t>& zeilen, QDate heute);
