// Start-up of the register window: qbw-verzeichnis [DATEI]

#include "regional/Dezimalzeichen.h"
#include "regional/Qt_Deutsch.h"
#include "verzeichnis/Verzeichnisfenster.h"

#include <QApplication>
#include <QIcon>

int main(int argc, char* argv[])
{
    QApplication anwendung(argc, argv);
    QApplication::setApplicationName("QBW-Verzeichnis");
    Qt_Deutsch(anwendung);
    Q_INIT_RESOURCE(verzeichnis);
    QIcon symbol;
    for (const int groesse : {32, 48, 128})
        symbol.addFile(QString(":/verzeichnis/qbw-verzeichnis-%1.png").arg(groesse), QSize(groesse, groesse));
    QApplication::setWindowIcon(symbol);

    // Numbers are shown with the separator of the regional settings.
    Verzeichnisfenster fenster(Dezimalzeichen::Regional());
    fenster.show();
    const QStringList argumente = QApplication::arguments();
    if (argumente.size() > 1)
        fenster.Oeffnen(argumente.at(1));
    return anwendung.exec();
}
