#pragma once

#include <functional>

class Verzeichnisfenster;

// qbw-verzeichnis [DATEI]: the application (its name, Qt's own texts in
// German, its icon) and its window, run until the window closes; a
// register named is opened. `gemacht`, where given, learns of the window
// once it is shown.
int Verzeichnisanwendung(int argc, char* argv[], const std::function<void(Verzeichnisfenster&)>& gemacht = {});
