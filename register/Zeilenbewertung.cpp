/*
 * Turns one row of a register into a Zeilenergebnis and explains that result in German.
 * Zeile_Bewerten resets the result, parses the classifying fields, marks KMR substances and data
 * gaps, and only then decides whether the row can be rated; Feldleser checks the fields, collects
 * their messages and notes where values came from. Zeilentexte, Zeilenbegruendung and KMR_Gruende
 * work from the filled result, so Zeile_Bewerten has to run first. The KMR mark and the gaps are
 * set for faulty rows as well, which lets a comparison warn of a substance that has no scores.
 */
#include "register/Zeilenbewertung.h"

#include "catalogue/Data_Unit.h"
#include "catalogue/H_Saetze.h"
#include "evaluation/Leerraum.h"
#include "register/Einstufung.h"
#include "register/H_Ableitung.h"
#include "register/H_Satzliste.h"
#include "register/Kmr.h"
#include "register/Meldungen.h"
#include "register/R_Satzliste.h"

#include <algorithm>
#include <array>

// A row without any fields counts as empty too. Trimming is tried only where a field starts with a
// blank, since a field that starts with anything else has content.
bool Alle_Leer(std::span<const std::string_view> felder)
{
    // Mostly the first field already has something to say.
    return std::all_of(felder.begin(), felder.end(), [](std::string_view feld) {
        return feld.empty() || (Ist_Leerraum(feld.front()) && Getrimmt(feld).empty());
    });
}

// Takes the reasons Bew_Begruenden gives for the input and puts the row's own notes in front of
// them, axis by axis: how the value was obtained is read before how it was scored.
TBew_Begruendung Zeilenbegruendung(const Zeilenergebnis& ergebnis, Dezimalzeichen dezimal)
{
    TBew_Begruendung begruendung = Bew_Begruenden(ergebnis.eingabe, dezimal);
    std::vector<std::string> mak;
    if (!ergebnis.mak_hinweis.empty())
        mak.push_back(ergebnis.mak_hinweis);
    if (ergebnis.mak_fraktion != 0)
        mak.emplace_back(ergebnis.mak_fraktion == 'E' ? "MAK-Wert für die einatembare Fraktion (E)"
                                                      : "MAK-Wert für die alveolengängige Fraktion (A)");
    if (!ergebnis.eu_herkunft.empty())
        mak.push_back(ergebnis.eu_herkunft);
    // Inserted as one block, so the notes keep their order: the value taken, its fraction, the
    // origin of the EU class. Inserting them singly at the front would reverse them.
    begruendung.MAK.insert(begruendung.MAK.begin(), mak.begin(), mak.end());
    if (ergebnis.wgk_allgemein)
        begruendung.WGK.insert(begruendung.WGK.begin(),
                               "WGK awg (allgemein wassergefährdend) hat keine Klasse: bewertet wie WGK 3, die "
                               "ungünstigste");
    std::vector<std::string> r;
    // Either the H-statements supplied the R-phrases and the derivation is explained, or the row
    // had its own R-phrases and the H-statements it also gives are named as not rated.
    if (ergebnis.r_aus_h)
        r = Ableitung_Begruenden(ergebnis.h);
    else if (!ergebnis.h.saetze.empty())
        r.emplace_back("H-Sätze nicht bewertet: die Zeile hat R-Sätze");
    if (!ergebnis.h.p_saetze.empty())
        r.push_back("P-Sätze übergangen, sie stufen nicht ein: " + ergebnis.h.p_saetze);
    begruendung.R.insert(begruendung.R.begin(), r.begin(), r.end());
    return begruendung;
}

// Both bits set give "WGK, Einstufung", one alone its word without a comma, none an empty text.
std::string Datenluecken_Text(std::uint8_t luecken)
{
    std::string text;
    if (luecken & Luecke_WGK)
        text = "WGK";
    if (luecken & Luecke_Einstufung)
        text += text.empty() ? "Einstufung" : ", Einstufung";
    return text;
}

// Zeile_Bewerten computes values only; the texts are made here on request, from the same input.
// Rows that are empty or faulty are left as they are, as they have no scores to word.
void Zeilentexte(Zeilenergebnis& ergebnis, Dezimalzeichen dezimal)
{
    if (ergebnis.art == Zeilenergebnis::Art::Bewertet)
        Bew_Texte(ergebnis.eingabe, dezimal, ergebnis.ergebnis);
}

namespace {

// The roles whose fields a row is rated by.
constexpr std::array<Rolle, 7> Bewertete_Rollen = {
    Rolle::MAK, Rolle::EU, Rolle::WGK, Rolle::R_Saetze, Rolle::H_Saetze, Rolle::EUH_Saetze, Rolle::KMR_Einstufung};

// The roles whose cells tell a classification.
constexpr std::array<Rolle, 3> Einstufende_Rollen = {Rolle::R_Saetze, Rolle::H_Saetze, Rolle::EUH_Saetze};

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
        // Keine_Spalte is the largest std::size_t, so this one comparison covers both a role
        // without a column and a row that ends before the column.
        return spalte < zeile_.felder.size() ? zeile_.felder[spalte] : std::string_view();
    }
    Zellwert Wert(std::size_t spalte) const { return spalte < zeile_.werte.size() ? zeile_.werte[spalte] : Zellwert{}; }

    // The only place that clears gut_, and it sets the art along with it: whenever Eingabe_Lesen
    // returns false, the row is already marked Fehlerhaft and has its message.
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

    // Passes a failure's message on to the row. Only after true may the caller dereference the
    // value.
    template <class T> bool Gelesen(const Versuch<T>& gelesen)
    {
        if (!gelesen)
            Fehlerhaft(gelesen.Meldung());
        return static_cast<bool>(gelesen);
    }

    // Every rated field; whether all could be read. The EU class and the
    // lists were read before, for the KMR mark.
    bool Eingabe_Lesen(const Dezimalregel& regel, const Versuch<int>& eu_klasse, const Versuch<KMR_Einstufung>& kmr,
                       const Versuch<void>& r_saetze, const Versuch<void>& h_saetze, const Versuch<void>& euh_saetze)
    {
        // No step returns early, so a row with a bad MAK value and a bad WGK reports both at once.
        // The EU class must be stored before EU_Herkunft runs, which compares it with the
        // KMR-Einstufung and names it in its notes.
        MAK_Lesen(regel);
        if (Kein_Datum(spalten_.eu, "EU-Klasse") && Gelesen(eu_klasse))
            ergebnis_.eingabe.EU_Klasse = *eu_klasse;
        if (Gelesen(kmr))
            EU_Herkunft(*kmr);
        if (Kein_Datum(spalten_.wgk, "WGK")) {
            if (const Versuch<int> wgk = WGK_Lesen(Feld(spalten_.wgk)); Gelesen(wgk)) {
                ergebnis_.eingabe.WGK_Klasse = *wgk;
                ergebnis_.wgk_allgemein = WGK_Allgemein(Feld(spalten_.wgk));
            }
        }
        // The phrases themselves already stand in the result; here only a failed reading adds its
        // message.
        if (Kein_Datum(spalten_.r_saetze, "R-Sätze"))
            Gelesen(r_saetze);
        if (Kein_Datum(spalten_.h_saetze, "H-Sätze"))
            Gelesen(h_saetze);
        if (Kein_Datum(spalten_.euh_saetze, "EUH-Sätze"))
            Gelesen(euh_saetze);
        return gut_;
    }

private:
    void MAK_Lesen(const Dezimalregel& regel)
    {
        if (!Kein_Datum(spalten_.mak, "MAK-Wert"))
            return;
        // A cell that holds a number is that number: no convention applies.
        if (const double zahl = Wert(spalten_.mak).zahl; !std::isnan(zahl)) {
            if (const Versuch<double> mak = MAK_Pruefen(zahl, Feld(spalten_.mak)); Gelesen(mak))
                ergebnis_.eingabe.MAK_Wert = *mak;
            return;
        }
        // The leading :: is needed: inside the class the plain name finds this member function,
        // which hides the free one.
        const Versuch<MAK_Angabe> mak = ::MAK_Lesen(Feld(spalten_.mak), regel);
        if (!Gelesen(mak))
            return;
        ergebnis_.eingabe.MAK_Wert = mak->wert;
        ergebnis_.mak_fraktion = mak->fraktion;
        if (!mak->genommen.empty())
            ergebnis_.mak_hinweis = "MAK-Wert " + std::string(mak->genommen) +
                                    " genommen, der niedrigere und strengere von " +
                                    Zitiert(Getrimmt(Feld(spalten_.mak)));
        if (!mak->anmerkung.empty())
            ergebnis_.mak_hinweis += (ergebnis_.mak_hinweis.empty() ? "" : "; ") +
                                     std::string("Anmerkung zum MAK-Wert: ") + std::string(mak->anmerkung);
    }

    // Where the EU class came from: a CLP category, the KMR-Einstufung, and
    // where both columns say one, whether they agree.
    void EU_Herkunft(const KMR_Einstufung& kmr)
    {
        // Kept even where the EU column decides, because KMR_Gruende names its categories.
        ergebnis_.kmr_einstufung = kmr;
        int& eu = ergebnis_.eingabe.EU_Klasse;
        // Without an EU column the class comes from the KMR-Einstufung alone. eu is a reference,
        // so assigning to it changes the input that is rated.
        if (spalten_.eu == Keine_Spalte) {
            ergebnis_.eu_aus_kmr = true;
            eu = kmr.EU_Klasse();
            if (kmr.krebs != KMR_Einstufung::Keine)
                ergebnis_.eu_herkunft =
                    std::string(kmr.Krebs_Text()) + " (KMR-Einstufung) = EU-Klasse " + std::to_string(eu);
            else if (kmr.ohne_kategorie)
                ergebnis_.eu_herkunft = "KMR-Einstufung " + Zitiert(Getrimmt(Feld(spalten_.kmr_einstufung))) +
                                        " ohne Kategorie: die EU-Klasse ist daraus nicht zu bestimmen";
            return;
        }
        if (const auto kategorie = CLP_Kategorie(Feld(spalten_.eu)))
            ergebnis_.eu_herkunft = std::string(*kategorie) + " (CLP) = EU-Klasse " + std::to_string(eu);
        // A contradiction is told but not resolved: where the EU column says 3 and the
        // KMR-Einstufung amounts to 2, the row is rated with 3 and the note gives both.
        if (kmr.krebs != KMR_Einstufung::Keine && kmr.EU_Klasse() != eu)
            ergebnis_.eu_herkunft += (ergebnis_.eu_herkunft.empty() ? "" : "; ") + std::string("Die Spalte EU sagt ") +
                                     std::to_string(eu) + ", die KMR-Einstufung " + std::string(kmr.Krebs_Text()) +
                                     " (EU-Klasse " + std::to_string(kmr.EU_Klasse()) + "); es gilt die Spalte EU";
    }

    const Rohzeile& zeile_;
    const Spalten& spalten_;
    Zeilenergebnis& ergebnis_;
    bool gut_ = true;
};

// What the row's rating rests on that it does not give.
std::uint8_t Luecken(const Feldleser& felder, const Spalten& spalten)
{
    std::uint8_t luecken = 0;
    if (spalten.wgk == Keine_Spalte || Ohne_Angabe(felder.Feld(spalten.wgk)))
        luecken |= Luecke_WGK;
    // One telling cell among the three roles is enough. A cell that states the substance is not
    // classified counts as knowledge, not as a gap, even where Ohne_Angabe takes it for no entry.
    const bool eingestuft = std::any_of(Einstufende_Rollen.begin(), Einstufende_Rollen.end(), [&](Rolle rolle) {
        const std::size_t spalte = spalten[rolle];
        return spalte != Keine_Spalte && (!Ohne_Angabe(felder.Feld(spalte)) || Nicht_Eingestuft(felder.Feld(spalte)));
    });
    if (!eingestuft)
        luecken |= Luecke_Einstufung;
    return luecken;
}

} // namespace

// Every way out sets the art: Leer, Fehlerhaft through Feldleser, or Bewertet. Scores are computed
// only on the last path, so callers must check the art before they use them.
void Zeile_Bewerten(const Rohzeile& zeile, const Spalten& spalten, const Dezimalregel& regel, Zeilenergebnis& ergebnis)
{
    // The result may still hold an earlier row. Lists and notes that are appended to, and marks
    // set only in some cases, would otherwise carry over into this one.
    ergebnis.fehler.clear();
    ergebnis.eingabe.R_Liste.clear();
    ergebnis.kmr = false;
    ergebnis.eu_herkunft.clear();
    ergebnis.kmr_einstufung = {};
    ergebnis.eu_aus_kmr = false;
    ergebnis.h.Leeren();
    ergebnis.r_aus_h = false;
    ergebnis.mak_fraktion = 0;
    ergebnis.mak_hinweis.clear();
    ergebnis.wgk_allgemein = false;
    ergebnis.luecken = 0;
    // A row whose fields are all blank but which has a message is not skipped: it goes on and ends
    // as Fehlerhaft.
    if (Alle_Leer(zeile.felder) && zeile.meldung.empty()) {
        ergebnis.art = Zeilenergebnis::Art::Leer;
        return;
    }

    Feldleser felder(zeile, spalten, ergebnis);
    // Carcinogenic, mutagenic or reprotoxic by what can be read, whatever
    // else is wrong with the row.
    const Versuch<int> eu_klasse = EU_Lesen(felder.Feld(spalten.eu));
    const Versuch<KMR_Einstufung> kmr = KMR_Lesen(felder.Feld(spalten.kmr_einstufung));
    // The list goes straight into the input; the Versuch only says whether reading failed.
    // Eingabe_Lesen reports that later.
    const Versuch<void> r_saetze = R_Saetze_Lesen(felder.Feld(spalten.r_saetze), ergebnis.eingabe.R_Liste);
    const Versuch<void> h_saetze = H_Saetze_Lesen(felder.Feld(spalten.h_saetze), ergebnis.h);
    // Adds to the list the H-Sätze were read into, so it has to come after them. Without a column
    // it counts as read.
    const Versuch<void> euh_saetze = spalten.euh_saetze == Keine_Spalte
                                         ? Versuch<void>()
                                         : H_Saetze_Anhaengen(felder.Feld(spalten.euh_saetze), ergebnis.h);
    // Has to happen before R_Saetze_Ableiten, which gets these marks with the H-statements.
    if (spalten.einstufung != Keine_Spalte)
        ergebnis.h.merkmale |= Einstufung_Lesen(felder.Feld(spalten.einstufung));
    // The same precedence as in EU_Herkunft: the KMR-Einstufung gives the class only where there
    // is no EU column. A class that cannot be read counts as 0 here, and the phrases can still set
    // the mark.
    const int eu = spalten.eu == Keine_Spalte && kmr ? kmr->EU_Klasse() : eu_klasse ? *eu_klasse : 0;
    ergebnis.kmr = KMR_Stoff(eu, ergebnis.eingabe.R_Liste, ergebnis.h.saetze) || (kmr && kmr->KMR());
    // Determined before the returns below, so that a row which fails still tells its gaps.
    ergebnis.luecken = Luecken(felder, spalten);

    if (!zeile.meldung.empty()) {
        felder.Fehlerhaft(zeile.meldung);
        return;
    }
    // A role without a column counts like a cell without an entry. The Einstufung column is not
    // among these roles, so a row that fills nothing else is not rated.
    const bool ohne_angaben = std::all_of(Bewertete_Rollen.begin(), Bewertete_Rollen.end(), [&](Rolle rolle) {
        const std::size_t spalte = spalten[rolle];
        return spalte == Keine_Spalte || Ohne_Angabe(felder.Feld(spalte));
    });
    if (ohne_angaben) {
        // Rated as 0 it would sink to the bottom of a list sorted by QBW.
        felder.Fehlerhaft("Keine Angaben zur Bewertung");
        return;
    }
    if (!felder.Eingabe_Lesen(regel, eu_klasse, kmr, r_saetze, h_saetze, euh_saetze))
        return;
    // A row's own R-phrases are rated as they are; only without them, those
    // its H-statements stand for.
    if (ergebnis.eingabe.R_Liste.empty() && !ergebnis.h.saetze.empty()) {
        // Runs after the KMR mark was set, which therefore rests on the row's own phrases. r_aus_h
        // records the origin for Zeilenbegruendung and KMR_Gruende.
        R_Saetze_Ableiten(ergebnis.h, ergebnis.eingabe.R_Liste);
        ergebnis.r_aus_h = true;
    }
    ergebnis.art = Zeilenergebnis::Art::Bewertet;
    Bew_Werte(ergebnis.eingabe, ergebnis.ergebnis);
}

// Lists the grounds for the mark in a fixed order: EU class, KMR categories, R-phrases,
// H-statements. Empty where the row is not marked.
std::vector<std::string> KMR_Gruende(const Zeilenergebnis& zeile)
{
    std::vector<std::string> gruende;
    if (!zeile.kmr)
        return gruende;
    // A class taken from the KMR-Einstufung is left out, since the category it came from is named
    // next.
    if (zeile.eingabe.EU_Klasse >= 1 && zeile.eingabe.EU_Klasse <= 3 && !zeile.eu_aus_kmr)
        gruende.push_back("EU-Klasse " + std::to_string(zeile.eingabe.EU_Klasse));
    const KMR_Einstufung& einstufung = zeile.kmr_einstufung;
    if (einstufung.krebs != KMR_Einstufung::Keine)
        gruende.emplace_back(einstufung.Krebs_Text());
    // A first character of 0 means no category. The text is read up to its terminating zero, so at
    // most three of the four characters can be used.
    for (const std::array<char, 4>& teil : {einstufung.mutagen, einstufung.reprotoxisch})
        if (teil[0] != 0)
            gruende.emplace_back(teil.data());
    if (einstufung.ohne_kategorie)
        gruende.emplace_back("KMR laut Verzeichnis, ohne Kategorie");
    // Derived R-phrases would only repeat the H-statements listed below.
    if (!zeile.r_aus_h)
        for (const int index : zeile.eingabe.R_Liste)
            if (KMR_Satz(index)) {
                std::string code(R_Saetze[index].Name);
                // Blanks are dropped from the phrase's name, so "R 61" would appear as "R61".
                std::erase(code, ' ');
                gruende.push_back(code);
            }
    for (const int index : zeile.h.saetze)
        if (KMR_H_Satz(index))
            gruende.emplace_back(H_Saetze[static_cast<std::size_t>(index)].Code);
    return gruende;
}
