#pragma once

// The columns of the register's table: the ranking at a glance (the name,
// wherever the register has it, then QBW, the three scores and the data
// gaps they rest on, then the register's other columns in their order), each
// as wide as the user left a column of its name, else as its contents; and
// the widths kept for the next register.

class QTableView;
class Verzeichnismodell;

void Spalten_Anordnen(QTableView& tabelle, const Verzeichnismodell& modell);
// A column the register gained stands after its other own columns, as wide
// as its contents.
void Spalte_Einordnen(QTableView& tabelle, const Verzeichnismodell& modell, int spalte);
void Spaltenbreiten_Merken(const QTableView& tabelle);
