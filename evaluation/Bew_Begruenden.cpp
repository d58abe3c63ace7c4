/*
 * Puts a rating into German sentences. The scores come from Bew_Schritte and are not worked out
 * again; the branches here only choose the wording. Each axis goes from its starting score over
 * the R-phrases' combined score to the cap, and the formula then uses the capped scores.
 * Begruendung_Einzeilig joins the finished sentences into one line.
 */
#include "evaluation/Bew_Begruenden.h"

#include "catalogue/Data_Unit.h"
#include "evaluation/Bew_Schritte.h"
#include "evaluation/Leerraum.h"
#include "evaluation/Zahlformat.h"

#include <string_view>

namespace {

using Satzwahl = double TR_Satz::*;

// The listed phrases that carry a score on one axis, with that score where
// there are several: "R23" or "R11 (2,00), R36/38 (2,62)".
std::string Saetze_der_Achse(const std::vector<int>& liste, Satzwahl achse, Dezimalzeichen dezimal, int& anzahl)
{
    std::string namen;
    std::string mit_werten;
    anzahl = 0;
    for (const int index : liste) {
        const TR_Satz& satz = R_Saetze[index];
        // A phrase at 0 adds e^0 − 1 = 0 to the combined score, so the number is complete without
        // naming it.
        if (satz.*achse <= 0.0)
            continue;
        const std::string_view name = Getrimmt(satz.Name);
        if (anzahl++ > 0) {
            namen += ", ";
            mit_werten += ", ";
        }
        namen += name;
        mit_werten += name;
        mit_werten += " (" + Format_Bewertung(satz.*achse, dezimal) + ")";
    }
    // A single phrase needs no score in brackets: the sentence gives it after the colon.
    return anzahl > 1 ? mit_werten : namen;
}

// "R23: 5,00 – nicht größer" or "R51/53: 5,31 – ersetzt 5,00": the phrases'
// combined score against what the axis held before.
void Liste_Gegen(std::vector<std::string>& saetze, const std::vector<int>& liste, Satzwahl achse, double liste_wert,
                 double vorher, Dezimalzeichen dezimal)
{
    int anzahl = 0;
    const std::string namen = Saetze_der_Achse(liste, achse, dezimal, anzahl);
    // A MAK value of 100000 scores log10(0.1) = −1, which the merge lifts to 0: "0,00 ersetzt
    // -1,00".
    if (anzahl == 0) {
        // Only a negative MAK score loses against the empty list's 0.
        if (vorher < 0.0)
            saetze.push_back("keine R-Sätze auf dieser Achse: " + Format_Bewertung(0.0, dezimal) + " ersetzt " +
                             Format_Bewertung(vorher, dezimal));
        return;
    }
    // Scores of 2 and 2.62 combine to ln(7.39 + 13.74 − 1), about 3.00.
    std::string satz = namen + (anzahl > 1 ? " zusammen: " : ": ") + Format_Bewertung(liste_wert, dezimal);
    // Strictly greater, as in the merge of Bew_Schritte: on a tie the earlier score stands. The
    // unrounded values are compared.
    if (liste_wert > vorher)
        satz += " – ersetzt " + Format_Bewertung(vorher, dezimal);
    else
        satz += " – nicht größer";
    saetze.push_back(satz);
}

void Kappe(std::vector<std::string>& saetze, double wert, Dezimalzeichen dezimal)
{
    // A score of exactly 7 is not changed by the cap and gets no sentence.
    if (wert > Achse_Max)
        saetze.push_back("Obergrenze " + Format_Bewertung(Achse_Max, dezimal) + " ersetzt " +
                         Format_Bewertung(wert, dezimal));
}

} // namespace

TBew_Begruendung Bew_Begruenden(const TBew_Eingabe& eingabe, Dezimalzeichen dezimal)
{
    const TBew_Schritte s = Bew_Schritte(eingabe);
    TBew_Begruendung b;

    if (s.mak_gilt) {
        // The shortest form, because two decimals would show a small limit such as 0.0005 as 0,00.
        const std::string mak = Format_Kuerzeste(eingabe.MAK_Wert, dezimal);
        b.MAK.push_back("MAK-Wert " + mak + " mg/m³: log10(10000 / " + mak +
                        ") = " + Format_Bewertung(s.m_mak, dezimal));
    } else if (eingabe.MAK_Wert > 0.0) {
        b.MAK.push_back("MAK-Wert " + Format_Kuerzeste(eingabe.MAK_Wert, dezimal) + " mg/m³ zählt nicht (unter " +
                        Format_Kuerzeste(MAK_Schwelle, dezimal) + ")");
    } else {
        b.MAK.emplace_back("kein MAK-Wert");
    }
    // Other classes leave m_eu equal to m_mak, so there is nothing to tell. With a MAK value of
    // 10, class 3 replaces 3,00 by 6,00.
    if (eingabe.EU_Klasse >= 1 && eingabe.EU_Klasse <= 3) {
        const std::string klasse = "EU-Klasse " + std::to_string(eingabe.EU_Klasse);
        if (s.mak_gilt)
            b.MAK.push_back(klasse + " ersetzt " + Format_Bewertung(s.m_mak, dezimal) + " durch " +
                            Format_Bewertung(s.m_eu, dezimal));
        else
            b.MAK.push_back(klasse + ": " + Format_Bewertung(s.m_eu, dezimal));
    }
    // Compared with the score after the EU class, the same one the merge uses; the cap then needs
    // the merged score still uncapped.
    Liste_Gegen(b.MAK, eingabe.R_Liste, &TR_Satz::Bew_MAK, s.l_mak, s.m_eu, dezimal);
    Kappe(b.MAK, s.m, dezimal);

    b.WGK.push_back("WGK " + std::to_string(eingabe.WGK_Klasse) + ": " + Format_Bewertung(s.g_klasse, dezimal));
    Liste_Gegen(b.WGK, eingabe.R_Liste, &TR_Satz::Bew_WGK, s.l_wgk, s.g_klasse, dezimal);
    Kappe(b.WGK, s.g, dezimal);

    // Nothing stands on the R axis before the phrases, so there is no earlier score to compare
    // with and Liste_Gegen does not fit.
    int anzahl = 0;
    const std::string namen = Saetze_der_Achse(eingabe.R_Liste, &TR_Satz::Bew_R, dezimal, anzahl);
    if (eingabe.R_Liste.empty())
        b.R.emplace_back("keine R-Sätze");
    else if (anzahl == 0)
        b.R.emplace_back("kein R-Satz auf der R-Achse");
    else
        b.R.push_back(namen + (anzahl > 1 ? " zusammen: " : ": ") + Format_Bewertung(s.l_r, dezimal));
    Kappe(b.R, s.r, dezimal);

    // The formula shows the scores with two decimals, but the result comes from the unrounded
    // ones, so recalculating by hand can differ slightly.
    const double m = Gekappt(s.m), g = Gekappt(s.g), r = Gekappt(s.r);
    b.QBW = "QBW = 100 · (e^" + Format_Bewertung(m, dezimal) + " + e^" + Format_Bewertung(g, dezimal) + " + e^" +
            Format_Bewertung(r, dezimal) + " − 3) / (3 · e^7 − 3) = " + Format_Fest(QBW_Wert(m, g, r), 4, dezimal);
    return b;
}

std::string Begruendung_Einzeilig(const TBew_Begruendung& begruendung)
{
    std::string zeile;
    const auto achse = [&zeile](std::string_view kopf, const std::vector<std::string>& saetze) {
        zeile += kopf;
        for (std::size_t i = 0; i < saetze.size(); ++i) {
            zeile += i ? " · " : " ";
            zeile += saetze[i];
        }
        // Ends each axis, the last one too, so the formula can follow directly.
        zeile += " | ";
    };
    achse("MAK:", begruendung.MAK);
    achse("WGK:", begruendung.WGK);
    achse("R-Sätze:", begruendung.R);
    return zeile + begruendung.QBW;
}
