// The XML of a workbook's shared strings and of a worksheet, as bytes:
// whatever they hold, reading ends with rows or a message, and every row it
// gives is rated without fault. The input is the shared strings, a NUL byte,
// then the worksheet.

#include "dateien/Blattleser.h"
#include "register/Registertabelle.h"

#include <QBuffer>

#include <cstdint>
#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* daten, std::size_t laenge)
{
    if (laenge < 1)
        return 0;
    const char dezimal = daten[0] % 2 ? ',' : '.';
    const QByteArray alles(reinterpret_cast<const char*>(daten + 1), static_cast<qsizetype>(laenge - 1));
    const qsizetype trenner = alles.indexOf('\0');
    QBuffer texte_xml;
    texte_xml.setData(trenner < 0 ? QByteArray() : alles.left(trenner));
    texte_xml.open(QIODevice::ReadOnly);
    QBuffer blatt_xml;
    blatt_xml.setData(trenner < 0 ? alles : alles.mid(trenner + 1));
    blatt_xml.open(QIODevice::ReadOnly);

    Gemeinsame_Texte texte;
    // A damaged part leaves what it read: the sheet is read with that.
    static_cast<void>(Gemeinsame_Texte_Lesen(texte_xml, texte, [] { return true; }));
    const std::vector<bool> datumsstile = {false, true, false};
    Blattleser blatt(blatt_xml, texte, datumsstile, daten[0] % 4 >= 2, dezimal);
    Registerleser leser(blatt, Quellform::Tabelle);
    if (!leser.Kopf_Lesen())
        return 0;
    Dezimalregel regel;
    regel.zeichen = dezimal;
    Dezimalbelege belege;
    const Versuch<Registertabelle> tabelle = Tabelle_Lesen(leser, regel, belege, [](std::uint64_t) { return true; });
    if (!tabelle) {
        if (tabelle.Meldung().empty())
            std::abort();
        return 0;
    }
    for (std::size_t z = 0; z < tabelle->Zeilen(); ++z) {
        const Zeilenergebnis e = tabelle->Ergebnis(z, dezimal);
        if (e.art != tabelle->Zustand(z))
            std::abort();
        if (e.art == Zeilenergebnis::Art::Bewertet && !(e.ergebnis.QBW >= 0.0 && e.ergebnis.QBW <= 100.0))
            std::abort();
        if (e.art == Zeilenergebnis::Art::Fehlerhaft && e.fehler.empty())
            std::abort();
    }
    return 0;
}
