#pragma once

// The selected rows of the register's table for a spreadsheet: a head line
// with the file and the time, the columns' names, then the rows, the
// columns in the order shown.

#include <QString>

class QMimeData;
class QTableView;

// Nothing where no row is selected.
QMimeData* Zeilenkopie(const QTableView& tabelle, const QString& datei);
