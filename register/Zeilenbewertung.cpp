#include "register/Zeilenbewertung.h"

#include "evaluation/Leerraum.h"
#include "register/Kmr.h"

#include <algorithm>

bool Alle_Leer(std::span<const std::string_view> felder)
{
    // Mostly the first field already has something to say.
    return std::all_of(felder.begin(), felder.end(), [](std::string_view feld) {
        return feld.empty() || (Ist_Leerraum(feld.front()) && Getrimmt(feld).empty());
    });
}

TBew_Begruendung Zeilenbegruendung(const Zeilenergebnis& ergebnis, Dezimalzeichen dezimal)
{
    TBew_Begruendung begruendung = Bew_Begruenden(ergebnis.eingabe, dezimal);
    if (!ergebnis.eu_herkunft.empty())
        begruendung.MAK.insert(begruendung.MAK.begin(), ergebnis.eu_herkunft);
    return begruendung;
}

void Zeilentexte(Zeilenergebnis& ergebnis, Dezimalzeichen dezimal)
{
    if (ergebnis.art == Zeilenergebnis::Art::Bewertet)
        Bew_Texte(ergebnis.eingabe, dezimal, ergebnis.ergebnis);
}

void Zeile_Bewerten(const Rohzeile& zeile, const Spalten& spalten, const Dezimalregel& regel, Zeilenergebnis& ergebnis)
{
    using Art = Zeilenergebnis::Art;
    ergebnis.fehler.clear();
    ergebnis.eingabe.R_Liste.clear();
    ergebnis.kmr = false;
    ergebnis.eu_herkunft.clear();
    const auto fehlerhaft = [&ergebnis](std::string_view meldung) {
        ergebnis.art = Art::Fehlerhaft;
        Meldung_Anhaengen(ergebnis.fehler, meldung);
    };
    if (Alle_Leer(zeile.felder) && zeile.meldung.empty()) {
        ergebnis.art = Art::Leer;
        return;
    }

    // A spreadsheet row ends with its last filled cell.
    const auto feld = [&zeile](std::size_t spalte) {
        return spalte < zeile.felder.size() ? zeile.felder[spalte] : std::string_view();
    };
    const auto wert = [&zeile](std::size_t spalte) {
        return spalte < zeile.werte.size() ? zeile.werte[spalte] : Zellwert{};
    };
    const std::string_view mak = feld(spalten.mak);
    const std::string_view eu = feld(spalten.eu);
    const std::string_view wgk = feld(spalten.wgk);
    const std::string_view r_saetze = feld(spalten.r_saetze);

    // Carcinogenic, mutagenic or reprotoxic by what can be read, whatever
    // else is wrong with the row.
    TBew_Eingabe& eingabe = ergebnis.eingabe;
    const Versuch<int> eu_klasse = EU_Lesen(eu);
    const Versuch<void> r_gelesen = R_Saetze_Lesen(r_saetze, eingabe.R_Liste);
    ergebnis.kmr = KMR_Stoff(eu_klasse ? *eu_klasse : 0, eingabe.R_Liste);

    if (!zeile.meldung.empty()) {
        fehlerhaft(zeile.meldung);
        return;
    }
    if (Ohne_Angabe(mak) && Ohne_Angabe(eu) && Ohne_Angabe(wgk) && Ohne_Angabe(r_saetze)) {
        // Rated as 0 it would sink to the bottom of a list sorted by QBW.
        fehlerhaft("Keine Angaben zur Bewertung");
        return;
    }

    // A spreadsheet turns "1.2" typed into a cell into a date; its number is
    // a day, never the value meant.
    bool gut = true;
    const auto kein_datum = [&](std::size_t spalte, std::string_view was) {
        if (!wert(spalte).datum)
            return true;
        fehlerhaft(std::string(was) + " ist ein Datum: " + std::string(feld(spalte)));
        return gut = false;
    };
    const auto gelesen = [&](bool gut_gelesen, const std::string& meldung) {
        if (!gut_gelesen) {
            fehlerhaft(meldung);
            gut = false;
        }
        return gut_gelesen;
    };
    if (kein_datum(spalten.mak, "MAK-Wert")) {
        // A cell that holds a number is that number: no convention applies.
        if (const double zahl = wert(spalten.mak).zahl; !std::isnan(zahl)) {
            eingabe.MAK_Wert = zahl;
        } else {
            const Versuch<double> mak_wert = MAK_Lesen(mak, regel);
            if (gelesen(static_cast<bool>(mak_wert), mak_wert.Meldung()))
                eingabe.MAK_Wert = *mak_wert;
        }
    }
    if (kein_datum(spalten.eu, "EU-Klasse") && gelesen(static_cast<bool>(eu_klasse), eu_klasse.Meldung())) {
        eingabe.EU_Klasse = *eu_klasse;
        if (const auto kategorie = CLP_Kategorie(eu))
            ergebnis.eu_herkunft = std::string(*kategorie) + " (CLP) = EU-Klasse " + std::to_string(*eu_klasse);
    }
    if (kein_datum(spalten.wgk, "WGK")) {
        const Versuch<int> wgk_klasse = WGK_Lesen(wgk);
        if (gelesen(static_cast<bool>(wgk_klasse), wgk_klasse.Meldung()))
            eingabe.WGK_Klasse = *wgk_klasse;
    }
    if (kein_datum(spalten.r_saetze, "R-Sätze"))
        gelesen(static_cast<bool>(r_gelesen), r_gelesen.Meldung());
    if (!gut)
        return;
    ergebnis.art = Art::Bewertet;
    Bew_Werte(eingabe, ergebnis.ergebnis);
}
