#include "Anwendung.h"

#include <QApplication>
#include <QFont>
#include <QIcon>

void Anwendung_Einrichten(QApplication& anwendung)
{
    // The icons live in a static library, whose resources are not registered
    // on their own.
    Q_INIT_RESOURCE(ressourcen);
    // The name, not the display name: Qt would append a display name to
    // every window title.
    QApplication::setApplicationName("QBW-Rechner");
    anwendung.setWindowIcon(QIcon(":/icons/qbw.svg"));
    // Liberation Sans has the metrics of Arial; it stands in for both faces.
    QFont::insertSubstitutions("Arial", {"Liberation Sans", "Arimo"});
    QFont::insertSubstitutions("MS Sans Serif", {"Liberation Sans", "Arimo", "DejaVu Sans"});
}
