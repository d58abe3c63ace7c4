#include "verzeichnis/Verzeichnisanwendung.h"

#include "bausteine/Symbole.h"
#include "regional/Qt_Deutsch.h"
#include "regional/Regional.h"
#include "verzeichnis/Verzeichnisfenster.h"
#include "verzeichnis/Verzeichnisstil.h"

#include <QApplication>
#include <QFile>
#include <QStyle>

#include <optional>

void Verzeichnisanwendung_Einrichten(QApplication& anwendung)
{
    QApplication::setApplicationName("QBW-Verzeichnis");
    Qt_Deutsch(anwendung);
    QApplication::setWindowIcon(Symbol("qbw-verzeichnis"));
    QApplication::setStyle(new Verzeichnisstil(QApplication::style()->name()));
}

int Verzeichnisanwendung(int argc, char* argv[], const std::function<void(Verzeichnisfenster&)>& gemacht)
{
    // Numbers are shown with the separator of the regional settings.
    const Dezimalzeichen anzeige = Regionales_Dezimalzeichen();
    // A register named alone is read from the first moment, while Qt starts
    // and the window is made; beside Qt's own options (-platform …) it is
    // known once Qt has taken those.
    std::optional<Vorabladen> vorab;
    if (argc == 2 && argv[1][0] != '-')
        vorab = Verzeichnisfenster::Vorab_Laden(QFile::decodeName(argv[1]), anzeige);

    QApplication anwendung(argc, argv);
    Verzeichnisanwendung_Einrichten(anwendung);

    const QStringList argumente = QApplication::arguments();
    if (!vorab && argumente.size() > 1)
        vorab = Verzeichnisfenster::Vorab_Laden(argumente.at(1), anzeige);
    std::unique_ptr<Verzeichnisfenster> fenster =
        vorab ? std::make_unique<Verzeichnisfenster>(std::move(*vorab)) : std::make_unique<Verzeichnisfenster>(anzeige);
    fenster->show();
    // The window started takes the keyboard, also where no window manager
    // hands it over: without it no shortcut would work.
    fenster->activateWindow();
    if (gemacht)
        gemacht(*fenster);
    return QApplication::exec();
}
