#include "register/Zeilenbewertung.h"

#include "evaluation/Leerraum.h"
#include "register/H_Satzliste.h"
#include "register/Kmr.h"
#include "register/Meldungen.h"
#include "register/R_Satzliste.h"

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
    if (ergebnis.mak_fraktion != 0)
        begruendung.MAK.insert(begruendung.MAK.begin(), ergebnis.mak_fraktion == 'E'
                                                            ? "MAK-Wert für die einatembare Fraktion (E)"
                                                            : "MAK-Wert für die alveolengängige Fraktion (A)");
    if (ergebnis.r_aus_h) {
        const std::vector<std::string> ableitung = Ableitung_Begruenden(ergebnis.h_liste);
        begruendung.R.insert(begruendung.R.begin(), ableitung.begin(), ableitung.end());
    } else if (!ergebnis.h_liste.empty()) {
        begruendung.R.insert(begruendung.R.begin(), "H-Sätze nicht bewertet: die Zeile hat R-Sätze");
    }
    return begruendung;
}

void Zeilentexte(Zeilenergebnis& ergebnis, Dezimalzeichen dezimal)
{
    if (ergebnis.art == Zeilenergebnis::Art::Bewertet)
        Bew_Texte(ergebnis.eingabe, dezimal, ergebnis.ergebnis);
}

namespace {

// The rated fields of a row, read into its input; messages for those that
// cannot be. Each field as a spreadsheet row gives it: a row ends with its
// last filled cell.
class Feldleser {
public:
    Feldleser(const Rohzeile& zeile, const Spalten& spalten, Zeilenergebnis& ergebnis)
        : zeile_(zeile), spalten_(spalten), ergebnis_(ergebnis)
    {
    }

    std::string_view Feld(std::size_t spalte) const
    {
        return spalte < zeile_.felder.size() ? zeile_.felder[spalte] : std::string_view();
    }
    Zellwert Wert(std::size_t spalte) const { return spalte < zeile_.werte.size() ? zeile_.werte[spalte] : Zellwert{}; }

    void Fehlerhaft(std::string_view meldung)
    {
        ergebnis_.art = Zeilenergebnis::Art::Fehlerhaft;
        Meldung_Anhaengen(ergebnis_.fehler, meldung);
        gut_ = false;
    }

    // A spreadsheet turns "1.2" typed into a cell into a date; its number is
    // a day, never the value meant.
    bool Kein_Datum(std::size_t spalte, std::string_view was)
    {
        if (Wert(spalte).datum)
            Fehlerhaft(std::string(was) + " ist ein Datum: " + std::string(Feld(spalte)));
        return !Wert(spalte).datum;
    }

    template <class T> bool Gelesen(const Versuch<T>& gelesen)
    {
        if (!gelesen)
            Fehlerhaft(gelesen.Meldung());
        return static_cast<bool>(gelesen);
    }

    // Every rated field; whether all could be read.
    bool Eingabe_Lesen(const Dezimalregel& regel, const Versuch<int>& eu_klasse, const Versuch<void>& r_saetze,
                       const Versuch<void>& h_saetze)
    {
        TBew_Eingabe& eingabe = ergebnis_.eingabe;
        if (Kein_Datum(spalten_.mak, "MAK-Wert")) {
            // A cell that holds a number is that number: no convention applies.
            if (const double zahl = Wert(spalten_.mak).zahl; !std::isnan(zahl)) {
                if (const Versuch<double> mak = MAK_Pruefen(zahl, Feld(spalten_.mak)); Gelesen(mak))
                    eingabe.MAK_Wert = *mak;
            } else if (const Versuch<double> mak = MAK_Lesen(Feld(spalten_.mak), regel); Gelesen(mak)) {
                eingabe.MAK_Wert = *mak;
                ergebnis_.mak_fraktion = Fraktion_Abtrennen(Feld(spalten_.mak)).second;
            }
        }
        if (Kein_Datum(spalten_.eu, "EU-Klasse") && Gelesen(eu_klasse)) {
            eingabe.EU_Klasse = *eu_klasse;
            if (const auto kategorie = CLP_Kategorie(Feld(spalten_.eu)))
                ergebnis_.eu_herkunft = std::string(*kategorie) + " (CLP) = EU-Klasse " + std::to_string(*eu_klasse);
        }
        if (Kein_Datum(spalten_.wgk, "WGK")) {
            if (const Versuch<int> wgk = WGK_Lesen(Feld(spalten_.wgk)); Gelesen(wgk))
                eingabe.WGK_Klasse = *wgk;
        }
        if (Kein_Datum(spalten_.r_saetze, "R-Sätze"))
            Gelesen(r_saetze);
        if (Kein_Datum(spalten_.h_saetze, "H-Sätze"))
            Gelesen(h_saetze);
        return gut_;
    }

private:
    const Rohzeile& zeile_;
    const Spalten& spalten_;
    Zeilenergebnis& ergebnis_;
    bool gut_ = true;
};

} // namespace

void Zeile_Bewerten(const Rohzeile& zeile, const Spalten& spalten, const Dezimalregel& regel, Zeilenergebnis& ergebnis)
{
    ergebnis.fehler.clear();
    ergebnis.eingabe.R_Liste.clear();
    ergebnis.kmr = false;
    ergebnis.eu_herkunft.clear();
    ergebnis.h_liste.clear();
    ergebnis.r_aus_h = false;
    ergebnis.mak_fraktion = 0;
    if (Alle_Leer(zeile.felder) && zeile.meldung.empty()) {
        ergebnis.art = Zeilenergebnis::Art::Leer;
        return;
    }

    Feldleser felder(zeile, spalten, ergebnis);
    // Carcinogenic, mutagenic or reprotoxic by what can be read, whatever
    // else is wrong with the row.
    const Versuch<int> eu_klasse = EU_Lesen(felder.Feld(spalten.eu));
    const Versuch<void> r_saetze = R_Saetze_Lesen(felder.Feld(spalten.r_saetze), ergebnis.eingabe.R_Liste);
    const Versuch<void> h_saetze = H_Saetze_Lesen(felder.Feld(spalten.h_saetze), ergebnis.h_liste);
    ergebnis.kmr = KMR_Stoff(eu_klasse ? *eu_klasse : 0, ergebnis.eingabe.R_Liste, ergebnis.h_liste);

    if (!zeile.meldung.empty()) {
        felder.Fehlerhaft(zeile.meldung);
        return;
    }
    if (Ohne_Angabe(felder.Feld(spalten.mak)) && Ohne_Angabe(felder.Feld(spalten.eu)) &&
        Ohne_Angabe(felder.Feld(spalten.wgk)) && Ohne_Angabe(felder.Feld(spalten.r_saetze)) &&
        Ohne_Angabe(felder.Feld(spalten.h_saetze))) {
        // Rated as 0 it would sink to the bottom of a list sorted by QBW.
        felder.Fehlerhaft("Keine Angaben zur Bewertung");
        return;
    }
    if (!felder.Eingabe_Lesen(regel, eu_klasse, r_saetze, h_saetze))
        return;
    // A row's own R-phrases are rated as they are; only without them, those
    // its H-statements stand for.
    if (ergebnis.eingabe.R_Liste.empty() && !ergebnis.h_liste.empty()) {
        R_Saetze_Ableiten(ergebnis.h_liste, ergebnis.eingabe.R_Liste);
        ergebnis.r_aus_h = true;
    }
    ergebnis.art = Zeilenergebnis::Art::Bewertet;
    Bew_Werte(ergebnis.eingabe, ergebnis.ergebnis);
}
