// Start-up of the calculator. The catalogue is constant data and so complete
// before any of this runs.

#include "regional/Regional.h"
#include "ui/Anwendung.h"
#include "ui/R_Wert_Wahl_Inet.h"
#include "ui/Single_Inet.h"

#include <QApplication>

int main(int argc, char* argv[])
{
    // The forms are laid out in pixels and are not scaled to the screen.
    if (!qEnvironmentVariableIsSet("QT_ENABLE_HIGHDPI_SCALING"))
        qputenv("QT_ENABLE_HIGHDPI_SCALING", "0");

    QApplication anwendung(argc, argv);
    const std::jthread sitzungsbus = Sitzungsbus_Verbinden();
    Anwendung_Einrichten(anwendung);

    // Numbers are read and shown with the separator of the regional settings.
    TForm_Einzelstoff einzelstoff(Regionales_Dezimalzeichen());
    einzelstoff.show();
    // The window started takes the keyboard, also where no window manager
    // hands it over: without it no shortcut would work.
    einzelstoff.activateWindow();
    // The selection dialog is made once the window is on its way to the
    // screen: nobody can open it sooner.
    TForm_R_Wert_Wahl auswahl(&einzelstoff);
    einzelstoff.Auswahldialog_Setzen(auswahl);
    return anwendung.exec();
}
