#pragma once

// What the register window remembers between runs: its size and place, the
// split between table and panel, the widths of columns by their names, the
// folder last used, which column holds what in registers whose names do not
// tell, who reports are for and which columns they carry. Not the decimal convention: each register decides its own.

#include "register/Spalten.h"
#include "verzeichnis/Berichtsspalten.h"
#include "verzeichnis/Kopfangaben.h"

#include <QString>
#include <QStringList>

#include <cstddef>
#include <optional>
#include <string>
#include <vector>

class QByteArray;
class QMainWindow;
class QSplitter;

namespace Fenstereinstellungen {

void Fenster_Herstellen(QMainWindow& fenster, QSplitter& teilung);
void Fenster_Merken(const QMainWindow& fenster, const QSplitter& teilung);

// Columns the user made wider or narrower keep that width in the next
// register with a column of that name: the widths known for these names,
// read at once; and the widths kept, in one write, of the first
// Spaltenbreiten_Max columns (a register of fifty thousand columns is not
// written into the settings).
inline constexpr std::size_t Spaltenbreiten_Max = 200;
std::vector<std::optional<int>> Spaltenbreiten(const QStringList& namen);
void Spaltenbreiten_Merken(const QStringList& namen, const std::vector<int>& breiten);

// Which column holds what, as the user said for a register with this
// header (the names of its columns, results of an earlier rating aside):
// for the next register with the same header.
std::optional<Spaltenwahl> Spaltenwahl_Fuer(const std::vector<std::string>& kopf);
void Spaltenwahl_Merken(const std::vector<std::string>& kopf, const Spaltenwahl& wahl);

// Who reports are for and by whom; nothing where the user was never asked.
std::optional<Kopfangaben> Berichtsangaben();
void Berichtsangaben_Merken(const Kopfangaben& angaben);

// The register's own columns a report carries (`kopf`: its own columns),
// as the user chose them for a register with this header; where the user
// chose none other, those found by their names.
Berichtsspalten Berichtsspalten_Fuer(const std::vector<std::string>& kopf);
void Berichtsspalten_Merken(const std::vector<std::string>& kopf, const Berichtsspalten& spalten);

// The folder last used, where it is still there.
QString Ordner();
void Ordner_Merken(const QString& datei);

} // namespace Fenstereinstellungen
