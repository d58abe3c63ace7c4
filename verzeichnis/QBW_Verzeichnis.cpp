// Start-up of the register window: qbw-verzeichnis [DATEI]

#include "regional/Dezimalzeichen.h"
#include "verzeichnis/Verzeichnisanwendung.h"
#include "verzeichnis/Verzeichnisfenster.h"

#include <QApplication>

int main(int argc, char* argv[])
{
    QApplication anwendung(argc, argv);
    Verzeichnisanwendung_Einrichten(anwendung);

    // Numbers are shown with the separator of the regional settings.
    const QStringList argumente = QApplication::arguments();
    Verzeichnisfenster fenster(Dezimalzeichen::Regional(), argumente.size() > 1 ? argumente.at(1) : QString());
    fenster.show();
    return anwendung.exec();
}
