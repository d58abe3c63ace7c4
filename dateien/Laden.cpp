/*
 * Runs the reading into a table sink and passes on the table, or the reason there is none,
 * together with what was found on the way. The promise variant wraps the plain one and feeds
 * progress and cancellation through its callback. A table once read can be rated by other columns
 * from the fields it holds, without opening the file again.
 */
#include "dateien/Laden.h"

#include "dateien/Tabellensenke.h"

#include <cmath>

Ladeergebnis Laden(const Leseauftrag& auftrag, const Fortschritt& weiter)
{
    Tabellensenke senke;
    Lesebefund befund = Register_Verarbeiten(auftrag, senke, weiter);
    Ladeergebnis ergebnis;
    if (befund.gelesen)
        ergebnis.tabelle = senke.Genommen();
    else
        ergebnis.tabelle = befund.gelesen.Grund();
    ergebnis.blaetter = std::move(befund.blaetter);
    ergebnis.blatt = befund.blatt;
    ergebnis.trenner = befund.trenner;
    ergebnis.konvention = std::move(befund.konvention);
    ergebnis.kopfzeile = std::move(befund.kopfzeile);
    return ergebnis;
}

void Laden(QPromise<Ladeergebnis>& promise, const Leseauftrag& auftrag)
{
    promise.setProgressRange(0, Fortschritt_Max);
    Ladeergebnis ergebnis = Laden(auftrag, [&promise](double anteil) {
        promise.setProgressValue(static_cast<int>(anteil * Fortschritt_Max));
        return !promise.isCanceled();
    });
    // A cancellation may also come after the last progress call, so it is asked for once more
    // before the result is added.
    if (!promise.isCanceled())
        promise.addResult(std::move(ergebnis));
}

Versuch<Dezimalentscheidung> Neu_Zuordnen(Registertabelle& tabelle, const Spaltenwahl& wahl,
                                          const Dezimalentscheidung& bisher, const Leseauftrag& auftrag)
{
    const std::vector<std::string_view> kopf(tabelle.Kopf().begin(), tabelle.Kopf().end());
    const Versuch<Spalten> spalten = Spalten_Finden(kopf, wahl);
    if (!spalten)
        return spalten.Grund();
    Dezimalentscheidung konvention = bisher;
    if (spalten->mak != tabelle.Spaltenzuordnung().mak && !auftrag.gewaehlte_konvention &&
        spalten->mak != Keine_Spalte) {
        Dezimalbelege belege;
        // Only fields whose value is NaN serve as evidence, each with its source row; where they
        // settle nothing, `bisher` stays in force.
        for (std::size_t zeile = 0; zeile < tabelle.Zeilen(); ++zeile)
            if (std::isnan(tabelle.Wert(zeile, spalten->mak).zahl))
                belege.Feld(tabelle.Feld(zeile, spalten->mak), tabelle.Quellzeile(zeile));
        if (const std::optional<Dezimalentscheidung> entschieden = belege.Entscheidung())
            konvention = *entschieden;
    }
    tabelle.Zuordnen(*spalten, Regel(auftrag, konvention));
    return konvention;
}
