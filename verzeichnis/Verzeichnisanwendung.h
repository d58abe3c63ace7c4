#pragma once

class QApplication;

// What qbw-verzeichnis sets on its application object before its window
// exists: its name (settings, task bar), Qt's own texts in German, its icon.
void Verzeichnisanwendung_Einrichten(QApplication& anwendung);
