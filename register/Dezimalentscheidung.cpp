#include "register/Dezimalentscheidung.h"

#include "evaluation/Leerraum.h"
#include "register/Felder.h"
#include "register/Kodierung.h"

#include <algorithm>
#include <utility>

void Dezimalbelege::Feld(std::string_view mak, long zeile)
{
    // Most values are a few digits: those without either separator decide
    // nothing and are passed over at once.
    if (std::none_of(mak.begin(), mak.end(), [](char c) { return c == ',' || c == '.'; }))
        return;
    const bool komma = MAK_Lesbar(mak, ',');
    if (komma == MAK_Lesbar(mak, '.'))
        return;
    Seite& seite = komma ? komma_ : punkt_;
    if (seite.anzahl++ == 0) {
        // A file read as it comes may be in Windows-1252; the evidence is shown.
        seite.erster = AlsUtf8(Getrimmt(mak));
        seite.zeile = zeile;
    }
}

void Dezimalbelege::Anhaengen(const Dezimalbelege& danach, long zeilen_davor)
{
    for (auto [seite, spaeter] : {std::pair{&komma_, &danach.komma_}, std::pair{&punkt_, &danach.punkt_}}) {
        if (seite->anzahl == 0 && spaeter->anzahl > 0) {
            seite->erster = spaeter->erster;
            seite->zeile = spaeter->zeile + zeilen_davor;
        }
        seite->anzahl += spaeter->anzahl;
    }
}

std::optional<Dezimalentscheidung> Dezimalbelege::Entscheidung() const
{
    if (komma_.anzahl == punkt_.anzahl)
        return std::nullopt;
    const bool komma = komma_.anzahl > punkt_.anzahl;
    const Seite& seite = komma ? komma_ : punkt_;
    return Dezimalentscheidung{komma ? ',' : '.', Dezimalentscheidung::Grund::Verzeichnis, seite.erster, seite.zeile};
}

Dezimalentscheidung DezimalEntscheiden(std::optional<char> gewaehlt, char feldtrenner, const Dezimalbelege* belege,
                                       char regional)
{
    using Grund = Dezimalentscheidung::Grund;
    if (gewaehlt)
        return {*gewaehlt, Grund::Gewaehlt, {}, 0};
    if (feldtrenner == ',')
        return {'.', Grund::Feldtrenner, {}, 0};
    if (belege)
        if (auto entscheidung = belege->Entscheidung())
            return *entscheidung;
    return {regional, Grund::Regional, {}, 0};
}
