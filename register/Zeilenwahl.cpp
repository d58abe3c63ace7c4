/*
 * Turns what a person typed into a row index in one pass over the table, testing the name, the CAS
 * cell and the source row number. Hits are collected before anything is decided, so an index comes
 * back only for exactly one matching row; none or several give a Fehlschlag.
 */
#include "register/Zeilenwahl.h"

#include "evaluation/Leerraum.h"
#include "register/Kodierung.h"
#include "register/Meldungen.h"

#include <algorithm>
#include <charconv>
#include <string>
#include <vector>

Versuch<std::size_t> Zeile_Suchen(const Registertabelle& tabelle, std::string_view wer)
{
    const std::string_view gesucht = Getrimmt(wer);
    const std::string schluessel = Schluessel(gesucht);
    const std::size_t name = tabelle.Namensspalte();
    const std::size_t cas = tabelle.Spaltenzuordnung().cas;
    long nummer = -1;
    // The digit check keeps signs and trailing text out, as from_chars would read "12a" as 12. A
    // number too large for long gives an error code, so it counts as no row number.
    const bool zahl = !gesucht.empty() && std::all_of(gesucht.begin(), gesucht.end(), Ziffer) &&
                      std::from_chars(gesucht.data(), gesucht.data() + gesucht.size(), nummer).ec == std::errc();
    std::vector<std::size_t> treffer;
    for (std::size_t zeile = 0; zeile < tabelle.Zeilen(); ++zeile) {
        const bool nach_name = !schluessel.empty() && Schluessel(tabelle.Feld(zeile, name)) == schluessel;
        const bool nach_cas = cas != Keine_Spalte && !gesucht.empty() && Getrimmt(tabelle.Feld(zeile, cas)) == gesucht;
        // The three readings share one condition, so a row that matches twice is one hit. A
        // substance named "7" in row 3 still collides with row 7.
        if (nach_name || nach_cas || (zahl && tabelle.Quellzeile(zeile) == nummer))
            treffer.push_back(zeile);
    }
    if (treffer.size() == 1)
        return treffer.front();
    if (treffer.empty())
        return Fehlschlag{Fehlerart::Ungueltig, "Kein Stoff " + Zitiert(gesucht) +
                                                    " im Verzeichnis, weder nach Name noch nach CAS-Nummer " +
                                                    "noch nach Zeile"};
    std::string zeilen;
    for (const std::size_t zeile : treffer)
        zeilen += (zeilen.empty() ? "" : ", ") + std::to_string(tabelle.Quellzeile(zeile));
    return Fehlschlag{Fehlerart::Ungueltig,
                      Zitiert(gesucht) + " ist nicht eindeutig: Zeilen " + zeilen + "; bitte die Zeile nennen"};
}
