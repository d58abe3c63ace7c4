#pragma once

#include <functional>

class QApplication;
class Verzeichnisfenster;

// What the program sets on its application object before its window
// exists: its name, Qt's own texts in German, its icon and its style.
void Verzeichnisanwendung_Einrichten(QApplication& anwendung);

// qbw-verzeichnis [DATEI]: the application (its name, Qt's own texts in
// German, its icon) and its window, run until the window closes; a
// register named is opened. `gemacht`, where given, learns of the window
// once it is shown.
int Verzeichnisanwendung(int argc, char* argv[], const std::function<void(Verzeichnisfenster&)>& gemacht = {});
