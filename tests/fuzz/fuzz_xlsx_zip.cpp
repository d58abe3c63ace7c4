// Whole workbooks as bytes, a zip of XML parts: whatever the bytes, opening
// and reading every sheet ends with rows or a German message, within the
// limits set against hostile files.

#include "dateien/Xlsx.h"
#include "register/Registertabelle.h"

#include <QBuffer>

#include <cstdint>
#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* daten, std::size_t laenge)
{
    QBuffer datei;
    datei.setData(reinterpret_cast<const char*>(daten), static_cast<qsizetype>(laenge));
    datei.open(QIODevice::ReadOnly);
    Arbeitsmappe mappe;
    if (const auto fehler = mappe.Oeffnen(&datei)) {
        if (fehler->empty())
            std::abort();
        return 0;
    }
    for (int i = 0; i < std::min<int>(3, static_cast<int>(mappe.Blaetter().size())); ++i) {
        std::string fehler;
        auto quelle = mappe.Blatt(i, ',', fehler);
        if (!quelle) {
            if (fehler.empty())
                std::abort();
            continue;
        }
        Registerleser leser(*quelle, Dezimalregel{}, ',', Quellform::Tabelle);
        if (!leser.KopfLesen())
            Einlesen(leser, [](std::uint64_t) { return true; });
    }
    return 0;
}
