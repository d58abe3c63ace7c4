#include "register/Zeilenbewertung.h"

#include "evaluation/Leerraum.h"

#include <algorithm>

bool Alle_Leer(std::span<const std::string_view> felder)
{
    // Mostly the first field already has something to say.
    return std::all_of(felder.begin(), felder.end(), [](std::string_view feld) {
        return feld.empty() || (Ist_Leerraum(feld.front()) && Getrimmt(feld).empty());
    });
}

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

    if (!zeile.meldung.empty()) {
        fehlerhaft(zeile.meldung);
        return;
    }
    if (Alle_Leer(zeile.felder)) {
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
    TBew_Eingabe& eingabe = ergebnis.eingabe;
    if (kein_datum(spalten.mak, "MAK-Wert")) {
        // A cell that holds a number is that number: no convention applies.
        if (const double zahl = wert(spalten.mak).zahl; !std::isnan(zahl)) {
            eingabe.MAK_Wert = zahl;
        } else if (const Versuch<double> gelesen = MAK_Lesen(mak, regel)) {
            eingabe.MAK_Wert = *gelesen;
        } else {
            fehlerhaft(gelesen.Meldung());
            gut = false;
        }
    }
    const auto klasse = [&](std::size_t spalte, std::string_view was, const Versuch<int>& gelesen, int& ziel) {
        if (!kein_datum(spalte, was))
            return;
        if (gelesen) {
            ziel = *gelesen;
        } else {
            fehlerhaft(gelesen.Meldung());
            gut = false;
        }
    };
    klasse(spalten.eu, "EU-Klasse", EU_Lesen(eu), eingabe.EU_Klasse);
    klasse(spalten.wgk, "WGK", WGK_Lesen(wgk), eingabe.WGK_Klasse);
    if (kein_datum(spalten.r_saetze, "R-Sätze")) {
        if (const Versuch<void> gelesen = R_Saetze_Lesen(r_saetze, eingabe.R_Liste); !gelesen) {
            fehlerhaft(gelesen.Meldung());
            gut = false;
        }
    }
    if (!gut)
        return;
    ergebnis.art = Art::Bewertet;
    if (texte)
        Bew_Berechnen(eingabe, *texte, ergebnis.ergebnis);
    else
        Bew_Werte(eingabe, ergebnis.ergebnis);
}
