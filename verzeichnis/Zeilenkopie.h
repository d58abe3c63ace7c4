#pragma once

// The selected rows of the register's table for a spreadsheet: a head line
// with the file and the time, the columns' names, then the rows, the
// columns in the order shown. The cells and the columns' names are the
// register's as it holds them, every character kept: a spreadsheet gives
// each a cell of its own, where a direction control turns nothing but that
// cell, as it did in the file.

#include <QString>

class QMimeData;
class QTableView;

// Nothing where no row is selected.
QMimeData* Zeilenkopie(const QTableView& tabelle, const QString& datei);
