/*
 * Words a comparison of substances as German plain text. The first row given is the substance in
 * use and each later one a candidate set against it. The reference is evaluated once and reused
 * for every candidate; Vergleichen supplies the differences and the verdict, which are only put
 * into lines here.
 */
#include "cli/Vergleichstext.h"

#include "evaluation/Zahlformat.h"
#include "register/Vergleich.h"
#include "register/Zeilenbewertung.h"

namespace {

// An empty list reads "keine", so that its line does not break off after the colon.
std::string Liste(const std::vector<std::string>& teile)
{
    std::string text;
    for (const std::string& teil : teile)
        text += (text.empty() ? "" : ", ") + teil;
    return text.empty() ? "keine" : text;
}

// "Abbeizer (Zeile 3)"
std::string Wer(const Registertabelle& tabelle, std::size_t zeile)
{
    return std::string(tabelle.Feld(zeile, tabelle.Namensspalte())) + " (Zeile " +
           std::to_string(tabelle.Quellzeile(zeile)) + ")";
}

// Called for the reference and each candidate whether or not they could be rated, so both blocks
// show these two lines in the same form.
void Eigenschaften(std::string& text, const Zeilenergebnis& ergebnis)
{
    text += "  KMR: " + (ergebnis.kmr ? "ja (" + Liste(KMR_Gruende(ergebnis)) + ")" : std::string("nein")) + "\n";
    const std::string luecken = Datenluecken_Text(ergebnis.luecken);
    text += "  Datenlücken: " + (luecken.empty() ? std::string("keine") : luecken) + "\n";
}

} // namespace

std::string Vergleichstext(const Registertabelle& tabelle, const std::vector<std::size_t>& zeilen,
                           Dezimalzeichen dezimal)
{
    // At least one row is required, as front() of an empty vector is undefined. With exactly one,
    // the text ends after the reference.
    const Zeilenergebnis bezug = tabelle.Ergebnis(zeilen.front(), dezimal);
    std::string text = "Stoff in Verwendung: " + Wer(tabelle, zeilen.front()) + "\n";
    if (bezug.art == Zeilenergebnis::Art::Bewertet) {
        const TBew_Ergebnis& e = bezug.ergebnis;
        text += "  MAK-Achse " + Format_Fest(e.Norm_MAK, 2, dezimal) + " · WGK-Achse " +
                Format_Fest(e.Norm_WGK, 2, dezimal) + " · R-Achse " + Format_Fest(e.Norm_R, 2, dezimal) + " · QBW " +
                Format_Fest(e.QBW, 4, dezimal) + "\n";
    } else {
        text += "  nicht bewertet: " + bezug.fehler + "\n";
    }
    Eigenschaften(text, bezug);

    // The position in the list is also the candidate's number: for rows {4, 9, 2}, row 4 is the
    // reference, row 9 is "Ersatzstoff 1" and row 2 "Ersatzstoff 2".
    for (std::size_t i = 1; i < zeilen.size(); ++i) {
        const Zeilenergebnis kandidat = tabelle.Ergebnis(zeilen[i], dezimal);
        const Kandidatenvergleich v = Vergleichen(bezug, kandidat, dezimal);
        text += "\nErsatzstoff " + std::to_string(i) + ": " + Wer(tabelle, zeilen[i]) + "\n";
        // Without a comparison only the axes and the QBW are left out; properties, hazards and
        // verdict still follow.
        if (v.verglichen) {
            for (std::size_t a = 0; a < v.achsen.size(); ++a) {
                const Achsvergleich& achse = v.achsen[a];
                text += "  " + std::string(Achsennamen[a]) + ": " + Achsentext(achse, 2, dezimal) +
                        (achse.richtung == Richtung::Nicht_Vergleichbar
                             ? ""
                             : " (Stoff in Verwendung " + Format_Fest(achse.bezug, 2, dezimal) + ")") +
                        "\n";
            }
            // Where it is not compared, its number says only what was rated.
            text += "  QBW: " + Achsentext(v.qbw, 4, dezimal) +
                    (v.qbw.richtung == Richtung::Nicht_Vergleichbar
                         ? " (" + Format_Fest(kandidat.ergebnis.QBW, 4, dezimal) + " statt "
                         : " (Stoff in Verwendung ") +
                    Format_Fest(bezug.ergebnis.QBW, 4, dezimal) + ")\n";
        }
        Eigenschaften(text, kandidat);
        // Unknown must stay apart from none: passing an empty list to Liste here would print
        // "keine" and so claim that no hazard is added or dropped.
        const std::string unbekannt = "nicht bekannt, die Einstufung fehlt";
        text += "  Neue Gefahren: " + (v.gefahren_bekannt ? Liste(v.neue_gefahren) : unbekannt) + "\n";
        text += "  Entfallene Gefahren: " + (v.gefahren_bekannt ? Liste(v.entfallene_gefahren) : unbekannt) + "\n";
        text += "  Urteil: " + v.urteil + "\n";
    }
    return text;
}
