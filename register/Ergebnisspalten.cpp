/*
 * Turns a row's rating into the texts and numbers of the columns added to a register. One table
 * fixes their order, names and decimals, and the short set, the recognition of columns read back
 * and the formatting draw on it. Ergebnistext decides by the kind of row which columns say
 * something; for the value columns of a rated row it sizes a buffer with Ergebnistext_Max and lets
 * Ergebnistext_Schreiben fill it. Writers with room of their own call these two directly, in the
 * same order.
 */
#include "register/Ergebnisspalten.h"

#include "evaluation/Bew_Begruenden.h"
#include "evaluation/Zahlformat.h"
#include "register/Kodierung.h"

#include <algorithm>
#include <array>
#include <cmath>

namespace {

using F = Ergebnisfeld;

// Files list the reasons before "Fehler"; without them the last entry is
// left out of the middle.
constexpr std::array<Ergebnisspalte, 11> Alle = {{
    {F::MAK_Text, "MAK-Text", -1, false},
    {F::WGK_Text, "WGK-Text", -1, false},
    {F::R_Text, "R-Sätze-Text", -1, false},
    {F::Norm_MAK, "MAK-Norm", 2, true},
    {F::Norm_WGK, "WGK-Norm", 2, true},
    {F::Norm_R, "R-Norm", 2, true},
    {F::QBW, "QBW", 4, true},
    {F::KMR, "KMR", -1, false},
    {F::Datenluecken, "Datenlücken", -1, true},
    {F::Begruendung, "Begründung", -1, false},
    {F::Fehler, "Fehler", -1, true},
}};

// Picks by position in Alle, leaving out KMR, data gaps and reasons (7 to 9) and closing with
// "Fehler" (10). An entry moved or inserted in Alle shifts these indices without an error from the
// compiler.
constexpr std::array<Ergebnisspalte, 8> Knapp = {
    {Alle[0], Alle[1], Alle[2], Alle[3], Alle[4], Alle[5], Alle[6], Alle[10]}};

constexpr std::string_view Ja = "ja";
constexpr std::string_view Nein = "nein";

} // namespace

// Both spans point at constant tables of static storage, so callers may keep them.
std::span<const Ergebnisspalte> Ergebnisspalten(bool vollstaendig)
{
    if (vollstaendig)
        return Alle;
    return Knapp;
}

std::vector<std::size_t> Eigene_Spalten(std::span<const std::string_view> kopf)
{
    std::vector<std::size_t> eigene;
    for (std::size_t i = 0; i < kopf.size(); ++i) {
        const std::string schluessel = Schluessel(kopf[i]);
        // "kmr" is judged by its left neighbour: in "QBW, KMR" it is a result and dropped, in
        // "Stoff, KMR" it stays the register's own. The other names are compared as keys with the
        // full table, so a file written with either set of columns is recognised.
        const bool ergebnis = schluessel == "kmr"
                                  ? i > 0 && Schluessel(kopf[i - 1]) == "qbw"
                                  : std::any_of(Alle.begin(), Alle.end(), [&schluessel](const Ergebnisspalte& spalte) {
                                        return spalte.feld != F::KMR && Schluessel(spalte.name) == schluessel;
                                    });
        if (!ergebnis)
            eigene.push_back(i);
    }
    return eigene;
}

double Ergebniszahl(const Zeilenergebnis& zeile, Ergebnisfeld feld)
{
    // NaN rather than 0, so that an unrated row cannot be taken for one rated 0. Text columns give
    // NaN through the default as well.
    if (zeile.art != Zeilenergebnis::Art::Bewertet)
        return NAN;
    const TBew_Ergebnis& e = zeile.ergebnis;
    switch (feld) {
    case F::Norm_MAK: return e.Norm_MAK;
    case F::Norm_WGK: return e.Norm_WGK;
    case F::Norm_R: return e.Norm_R;
    case F::QBW: return e.QBW;
    default: return NAN;
    }
}

std::size_t Ergebnistext_Max(const Zeilenergebnis& zeile, const Ergebnisspalte& spalte)
{
    switch (spalte.feld) {
    case F::MAK_Text: return Text_MAK_Max;
    case F::WGK_Text: return Text_WGK_Max;
    // The only bound that grows with the row: it depends on how many entries R_Liste holds.
    case F::R_Text: return Text_R_Werte_Max(zeile.eingabe.R_Liste.size());
    case F::Norm_MAK:
    case F::Norm_WGK:
    case F::Norm_R: return Format_Bewertung_Max;
    case F::QBW: return Format_Fest_Max;
    // "nein" is the longer of the two marks, 4 bytes against 2 for "ja".
    case F::KMR: return Nein.size();
    // These have no bound here, the data gaps included: 0 here and in Ergebnistext_Schreiben.
    // Ergebnistext makes their texts itself.
    case F::Datenluecken:
    case F::Begruendung:
    case F::Fehler: break;
    }
    return 0;
}

std::size_t Ergebnistext_Schreiben(const Zeilenergebnis& zeile, const Ergebnisspalte& spalte, Dezimalzeichen dezimal,
                                   char* ziel)
{
    const TBew_Ergebnis& e = zeile.ergebnis;
    switch (spalte.feld) {
    case F::MAK_Text: return Text_MAK(zeile.eingabe, dezimal, ziel);
    case F::WGK_Text: return Text_WGK(zeile.eingabe, ziel);
    case F::R_Text: return Text_R_Werte(zeile.eingabe, ziel);
    // The score format shows scores of 0 to 7 with the two decimals of the
    // column.
    case F::Norm_MAK: return Format_Bewertung(e.Norm_MAK, dezimal, ziel);
    case F::Norm_WGK: return Format_Bewertung(e.Norm_WGK, dezimal, ziel);
    case F::Norm_R: return Format_Bewertung(e.Norm_R, dezimal, ziel);
    case F::QBW: return Format_Fest(e.QBW, spalte.nachkomma, dezimal, ziel);
    case F::KMR: {
        const std::string_view text = zeile.kmr ? Ja : Nein;
        // No terminating zero is written; the length returned is the only end mark.
        std::copy(text.begin(), text.end(), ziel);
        return text.size();
    }
    case F::Datenluecken:
    case F::Begruendung:
    case F::Fehler: break;
    }
    return 0;
}

std::string_view Ergebnistext(const Zeilenergebnis& zeile, const Ergebnisspalte& spalte, Dezimalzeichen dezimal,
                              std::string& puffer)
{
    // What a row that could not be rated is, as far as it could be read, it
    // says: a KMR substance or not.
    if (zeile.art == Zeilenergebnis::Art::Fehlerhaft && spalte.feld == F::KMR)
        return zeile.kmr ? Ja : Nein;
    // Comes before the test for rated rows because a row that failed lists its gaps too; only an
    // empty row has none.
    if (zeile.art != Zeilenergebnis::Art::Leer && spalte.feld == F::Datenluecken) {
        puffer = Datenluecken_Text(zeile.luecken);
        return puffer;
    }
    if (zeile.art != Zeilenergebnis::Art::Bewertet)
        return spalte.feld == F::Fehler ? std::string_view(zeile.fehler) : std::string_view();
    switch (spalte.feld) {
    case F::Begruendung: puffer = Begruendung_Einzeilig(Zeilenbegruendung(zeile, dezimal)); return puffer;
    case F::Fehler: return {};
    default:
        // Grown to the upper bound first, since the writer fills raw memory, then cut to the
        // length it reports. The view returned ends with the next change to `puffer`.
        puffer.resize(Ergebnistext_Max(zeile, spalte));
        puffer.resize(Ergebnistext_Schreiben(zeile, spalte, dezimal, puffer.data()));
        return puffer;
    }
}
