#pragma once

// What the register window remembers between runs: its size and place, the
// split between table and panel, the widths of columns by their names, the
// folder last used. Not the decimal convention: each register decides its
// own.

#include <QString>

class QByteArray;
class QHeaderView;
class QMainWindow;
class QSplitter;

namespace Fenstereinstellungen {

void Fenster_Herstellen(QMainWindow& fenster, QSplitter& teilung);
void Fenster_Merken(const QMainWindow& fenster, const QSplitter& teilung);

// Columns the user made wider or narrower keep that width in the next
// register with a column of that name; gives whether it knew the column.
bool Spaltenbreite_Herstellen(QHeaderView& kopf, int spalte, const QString& name);
void Spaltenbreite_Merken(const QString& name, int breite);

// The folder last used, where it is still there.
QString Ordner();
void Ordner_Merken(const QString& datei);

} // namespace Fenstereinstellungen
