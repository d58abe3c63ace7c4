#include "verzeichnis/Verzeichnisanwendung.h"

#include "regional/Qt_Deutsch.h"

#include <QApplication>
#include <QIcon>

void Verzeichnisanwendung_Einrichten(QApplication& anwendung)
{
    QApplication::setApplicationName("QBW-Verzeichnis");
    Qt_Deutsch(anwendung);
    Q_INIT_RESOURCE(verzeichnis);
    QIcon symbol;
    for (const int groesse : {32, 48, 128})
        symbol.addFile(QString(":/verzeichnis/qbw-verzeichnis-%1.png").arg(groesse), QSize(groesse, groesse));
    QApplication::setWindowIcon(symbol);
}
