// Whole register files as the window and qbw load them, CSV or workbook:
// whatever the bytes, loading ends with a rated table or a German message,
// and every row of the table is rated by the same rules when asked again.

#include "dateien/Laden.h"

#include <QDir>
#include <QFile>

#include <cstdint>
#include <cstdlib>
#include <unistd.h>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* daten, std::size_t laenge)
{
    static const QString pfad = QDir::tempPath() + "/qbw_fuzz_laden_" + QString::number(getpid());
    QFile datei(pfad);
    if (!datei.open(QIODevice::WriteOnly))
        std::abort();
    datei.write(reinterpret_cast<const char*>(daten), static_cast<qint64>(laenge));
    datei.close();

    Leseauftrag auftrag;
    auftrag.pfad = pfad;
    auftrag.anzeige = Dezimalzeichen(laenge % 2 ? ',' : '.');
    const Ladeergebnis ergebnis = Laden(auftrag);
    if (!ergebnis.tabelle) {
        if (ergebnis.tabelle.Meldung().empty())
            std::abort();
        return 0;
    }
    const Registertabelle& tabelle = **ergebnis.tabelle;
    for (std::size_t z = 0; z < tabelle.Zeilen(); ++z) {
        const Zeilenergebnis e = tabelle.Ergebnis(z, ',');
        if (e.art != tabelle.Zustand(z) || (e.art == Zeilenergebnis::Art::Fehlerhaft && e.fehler.empty()))
            std::abort();
        if (tabelle.Felder(z) > tabelle.Kopf().size() && !ergebnis.blaetter.isEmpty())
            std::abort();
    }
    return 0;
}
