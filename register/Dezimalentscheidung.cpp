#include "register/Dezimalentscheidung.h"

#include "evaluation/Leerraum.h"
#include "register/Felder.h"
#include "register/Kodierung.h"

#include <algorithm>
#include <optional>
#include <utility>

namespace {

// Most MAK values with a separator are digits, the separator, digits. Such
// a value reads as a number with its separator as the decimal one, and
// with the other only where it groups thousands, as "1.200" does (one to
// three digits, not led by 0, then three): whether it decides, as MAK_Lesbar
// read twice would say. Nothing for any other shape.
std::optional<bool> Schlichter_Bruch(std::string_view mak)
{
    std::size_t trenner = std::string_view::npos;
    for (std::size_t i = 0; i < mak.size(); ++i) {
        const char c = mak[i];
        if (c >= '0' && c <= '9')
            continue;
        if ((c != ',' && c != '.') || trenner != std::string_view::npos || i == 0 || i + 1 == mak.size())
            return std::nullopt;
        trenner = i;
    }
    if (trenner == std::string_view::npos)
        return std::nullopt;
    const bool gruppiert = trenner <= 3 && mak.front() != '0' && mak.size() - trenner - 1 == 3;
    return !gruppiert;
}

} // namespace

void Dezimalbelege::Feld(std::string_view mak, long zeile)
{
    // Most values are a few digits: those without either separator decide
    // nothing and are passed over at once.
    if (std::none_of(mak.begin(), mak.end(), [](char c) { return c == ',' || c == '.'; }))
        return;
    bool komma = false;
    if (const std::optional<bool> schlicht = Schlichter_Bruch(mak)) {
        if (!*schlicht)
            return;
        komma = mak.find(',') != std::string_view::npos;
    } else {
        komma = MAK_Lesbar(mak, ',');
        if (komma == MAK_Lesbar(mak, '.'))
            return;
    }
    Seite& seite = komma ? komma_ : punkt_;
    if (seite.anzahl++ == 0) {
        // A file read as it comes may be in Windows-1252; the evidence is shown.
        seite.erster = Als_Utf8(Getrimmt(mak));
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
    return Dezimalentscheidung{Dezimalzeichen(komma ? ',' : '.'), Dezimalentscheidung::Grund::Verzeichnis, seite.erster,
                               seite.zeile};
}

Dezimalentscheidung Dezimal_Entscheiden(std::optional<Dezimalzeichen> gewaehlt, char feldtrenner,
                                        const Dezimalbelege* belege, Dezimalzeichen regional)
{
    using Grund = Dezimalentscheidung::Grund;
    if (gewaehlt)
        return {*gewaehlt, Grund::Gewaehlt, {}, 0};
    if (feldtrenner == ',')
        return {Dezimalzeichen('.'), Grund::Feldtrenner, {}, 0};
    if (belege)
        if (auto entscheidung = belege->Entscheidung())
            return *entscheidung;
    return {regional, Grund::Regional, {}, 0};
}
