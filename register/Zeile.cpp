/*
 * Turns one raw row into a rating, a set of German messages or a blank mark. The checks narrow
 * from the whole row to its single fields, and a row that fails the whole-row checks returns
 * before any field is read. Only a row whose rated fields could all be read reaches the
 * evaluation. The caller's result object is reused, so the messages and R-phrases left in it are
 * cleared first.
 */
#include "register/Zeile.h"

#include "evaluation/Leerraum.h"

#include <algorithm>
#include <cmath>

namespace {

bool Alle_Leer(std::span<const std::string_view> felder)
{
    // Mostly the first field already has something to say.
    return std::all_of(felder.begin(), felder.end(), [](std::string_view feld) {
        return feld.empty() || (Ist_Leerraum(feld.front()) && Getrimmt(feld).empty());
    });
}

} // namespace

void ZeileBewerten(const Rohzeile& zeile, const Spalten& spalten, const Dezimalregel& regel, std::optional<char> texte,
                   Zeilenergebnis& ergebnis)
{
    using Art = Zeilenergebnis::Art;
    ergebnis.fehler.clear();
    ergebnis.eingabe.R_Liste.clear();
    const auto fehlerhaft = [&ergebnis](std::string_view meldung) {
        ergebnis.art = Art::Fehlerhaft;
        Meldung_Anhaengen(ergebnis.fehler, meldung);
    };

    // Asked before blankness, so a faulty row without content is still reported, not passed over
    // as Leer.
    if (!zeile.meldung.empty()) {
        fehlerhaft(zeile.meldung);
        return;
    }
    if (Alle_Leer(zeile.felder)) {
        ergebnis.art = Art::Leer;
        return;
    }
    // Guards the unchecked indexing below, which relies on the column indices lying under
    // spalten.anzahl.
    if (zeile.felder.size() != spalten.anzahl) {
        fehlerhaft("Die Zeile hat " + std::to_string(zeile.felder.size()) + " Felder, die Kopfzeile " +
                   std::to_string(spalten.anzahl));
        return;
    }

    const std::string_view mak = zeile.felder[spalten.mak];
    const std::string_view eu = zeile.felder[spalten.eu];
    const std::string_view wgk = zeile.felder[spalten.wgk];
    const std::string_view r_saetze = zeile.felder[spalten.r_saetze];
    if (Ohne_Angabe(mak) && Ohne_Angabe(eu) && Ohne_Angabe(wgk) && Ohne_Angabe(r_saetze)) {
        // Rated as 0 it would sink to the bottom of a list sorted by QBW.
        fehlerhaft("Keine Angaben zur Bewertung");
        return;
    }

    TBew_Eingabe& eingabe = ergebnis.eingabe;
    bool gut = true;
    // A cell that holds a number is that number: no convention applies.
    const double zahl = spalten.mak < zeile.zahlen.size() ? zeile.zahlen[spalten.mak] : NAN;
    // NaN here means a text cell, or a source without number cells, whose zahlen is empty.
    if (!std::isnan(zahl))
        eingabe.MAK_Wert = zahl;
    else
        gut = MAK_Lesen(mak, regel, eingabe.MAK_Wert, ergebnis.fehler) && gut;
    // The call stands left of &&, so this field is read and its message added even after an
    // earlier one failed.
    gut = EU_Lesen(eu, eingabe.EU_Klasse, ergebnis.fehler) && gut;
    gut = WGK_Lesen(wgk, eingabe.WGK_Klasse, ergebnis.fehler) && gut;
    gut = R_Saetze_Lesen(r_saetze, eingabe.R_Liste, ergebnis.fehler) && gut;
    if (!gut) {
        ergebnis.art = Art::Fehlerhaft;
        return;
    }
    ergebnis.art = Art::Bewertet;
    if (texte)
        Bew_Berechnen(eingabe, *texte, ergebnis.ergebnis);
    else
        Bew_Werte(eingabe, ergebnis.ergebnis);
}
