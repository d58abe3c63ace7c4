#include "ui/Anwendung.h"

#include "bausteine/Symbole.h"
#include "regional/Qt_Deutsch.h"

#include <QApplication>
#include <QDBusConnection>
#include <QFont>

std::jthread Sitzungsbus_Verbinden()
{
    // The process keeps one connection to the session bus: the bridge finds
    // this one made, or being made.
    return std::jthread([] { QDBusConnection::sessionBus(); });
}

void Anwendung_Einrichten(QApplication& anwendung)
{
    // The name, not the display name: Qt would append a display name to
    // every window title.
    QApplication::setApplicationName("QBW-Rechner");
    Qt_Deutsch(anwendung);
    anwendung.setWindowIcon(Symbol("qbw"));
    // Liberation Sans has the metrics of Arial; it stands in for both faces.
    QFont::insertSubstitutions("Arial", {"Liberation Sans", "Arimo"});
    QFont::insertSubstitutions("MS Sans Serif", {"Liberation Sans", "Arimo", "DejaVu Sans"});
    // The forms' font, set before any control exists, so that each is made
    // in it; only those with another height or in bold get a font of their
    // own (Pixelschrift.h).
    QFont schrift("Arial");
    schrift.setPixelSize(13);
    QApplication::setFont(schrift);
}
