// Whole workbooks as bytes, a zip of XML parts: whatever the bytes, opening
// and reading every sheet ends with rows or a German message, within the
// limits set against hostile files.

#include "dateien/Arbeitsmappe.h"
#include "register/Registertabelle.h"

#include <QBuffer>

#include <cstdint>
#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* daten, std::size_t laenge)
{
    QBuffer datei;
    datei.setData(reinterpret_cast<const char*>(daten), static_cast<qsizetype>(laenge));
    datei.open(QIODevice::ReadOnly);
    Versuch<std::unique_ptr<Arbeitsmappe>> mappe = Arbeitsmappe::Oeffnen(datei, [] { return true; });
    if (!mappe) {
        if (mappe.Meldung().empty())
            std::abort();
        return 0;
    }
    for (int i = 0; i < std::min<int>(3, static_cast<int>((*mappe)->Blaetter().size())); ++i) {
        std::unique_ptr<Blattquelle> quelle = (*mappe)->Blatt(i, ',');
        Registerleser leser(*quelle, Quellform::Tabelle);
        if (!leser.Kopf_Lesen())
            continue;
        Dezimalbelege belege;
        const Versuch<Registertabelle> tabelle =
            Tabelle_Lesen(leser, Dezimalregel{}, belege, [](std::uint64_t) { return true; });
        if (!tabelle && tabelle.Meldung().empty())
            std::abort();
    }
    return 0;
}
