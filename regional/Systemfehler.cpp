/*
 * Turns an errno value into a message: fixed German texts for the listed ones, strerror() for the
 * others, whose language follows the process locale. Callers must keep errno before other calls
 * change it.
 */
#include "regional/Systemfehler.h"

#include <cerrno>
#include <cstring>

std::string Systemfehler(int fehlernummer)
{
    switch (fehlernummer) {
    case ENOENT: return "Datei oder Verzeichnis nicht gefunden";
    case EACCES:
    case EPERM: return "keine Berechtigung";
    case EISDIR: return "ist ein Verzeichnis";
    case ENOSPC: return "kein Platz mehr auf dem Datenträger";
    case EDQUOT: return "Speicherkontingent erschöpft";
    case EROFS: return "Dateisystem nur lesbar";
    case EIO: return "Ein-/Ausgabefehler";
    case EFBIG: return "Datei zu groß";
    default: return std::strerror(fehlernummer);
    }
}
