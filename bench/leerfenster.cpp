// The yardstick for the main window's start: a bare Qt window of the same
// size that draws one label, set up the way the calculator sets itself up
// (no scaling).

#include <QApplication>
#include <QLabel>
#include <QWidget>

int main(int argc, char* argv[])
{
    qputenv("QT_ENABLE_HIGHDPI_SCALING", "0");
    QApplication anwendung(argc, argv);
    QWidget fenster;
    fenster.setFixedSize(577, 416);
    QLabel beschriftung("QBW-Rechner", &fenster);
    beschriftung.move(8, 8);
    fenster.show();
    return anwendung.exec();
}
