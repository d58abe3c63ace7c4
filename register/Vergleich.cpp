/*
 * Compares a candidate substance with the one in use and words the German verdict. Each pair of
 * scores is rounded first, and lower, equal or higher is decided on the rounded pair. A warning
 * arises where the candidate is itself a KMR substance or scores higher on an axis, and it
 * outweighs a lower QBW. If either row is not rated, the verdict says so and no scores are
 * compared.
 */
#include "register/Vergleich.h"

#include "evaluation/Zahlformat.h"
#include "register/Kmr.h"

namespace {

Achsvergleich Achse(double wert, double bezug, int nachkomma)
{
    // Rounded before comparing, so that the direction fits the numbers shown: with two decimals
    // 0.504 and 0.501 both become 0.50 and count as equal.
    const double w = Gerundet(wert, nachkomma);
    const double b = Gerundet(bezug, nachkomma);
    return {w < b ? Richtung::Niedriger : (w > b ? Richtung::Hoeher : Richtung::Gleich), w, b};
}

// QBW in the verdict: two decimals, four where two would not tell them apart.
std::string QBW_Text(const Achsvergleich& qbw, double zahl, Dezimalzeichen dezimal)
{
    // The pair decides the digits, not `zahl`, so both numbers of one verdict get the same: 0.1234
    // and 0.1241 both read 0.12 and are given with four, 0.12 and 0.35 with two.
    const int stellen = Format_Fest(qbw.wert, 2, dezimal) == Format_Fest(qbw.bezug, 2, dezimal) ? 4 : 2;
    return Format_Fest(zahl, stellen, dezimal);
}

} // namespace

std::string_view Richtungszeichen(Richtung richtung)
{
    switch (richtung) {
    case Richtung::Niedriger: return "▼ niedriger";
    case Richtung::Hoeher: return "▲ höher";
    case Richtung::Gleich: break;
    }
    return "= gleich";
}

Kandidatenvergleich Vergleichen(const Zeilenergebnis& bezug, const Zeilenergebnis& kandidat, Dezimalzeichen dezimal)
{
    Kandidatenvergleich v;
    // A candidate that is itself carcinogenic, mutagenic or reprotoxic
    // decides the check before any score does.
    std::string achtung;
    if (kandidat.kmr) {
        std::string gruende;
        for (const std::string& grund : KMR_Gruende(kandidat))
            gruende += (gruende.empty() ? "" : ", ") + grund;
        achtung = "selbst KMR-Stoff (" + gruende + ")";
    }
    // Used for the two early returns, while `achtung` holds the KMR note at most; higher axes are
    // added to it only later.
    const auto urteil = [&achtung](const std::string& rest) {
        return achtung.empty() ? rest : "Achtung: " + achtung + (rest.empty() ? "" : "; " + rest);
    };
    if (kandidat.art != Zeilenergebnis::Art::Bewertet) {
        v.urteil = urteil("nicht bewertet, nicht verglichen" + (kandidat.fehler.empty() ? "" : ": " + kandidat.fehler));
        return v;
    }
    if (bezug.art != Zeilenergebnis::Art::Bewertet) {
        v.urteil = urteil("nicht verglichen: der Stoff in Verwendung ist nicht bewertet");
        return v;
    }
    // The axes and the QBW comparison are filled only from here on; both returns above leave them
    // as constructed.
    v.verglichen = true;
    const TBew_Ergebnis& k = kandidat.ergebnis;
    const TBew_Ergebnis& b = bezug.ergebnis;
    // The order must match Achsennamen, which the loop below reads with the same index.
    v.achsen = {Achse(k.Norm_MAK, b.Norm_MAK, 2), Achse(k.Norm_WGK, b.Norm_WGK, 2), Achse(k.Norm_R, b.Norm_R, 2)};
    v.qbw = Achse(k.QBW, b.QBW, 4);

    std::string hoeher;
    for (std::size_t i = 0; i < v.achsen.size(); ++i) {
        const Achsvergleich& achse = v.achsen[i];
        if (achse.richtung != Richtung::Hoeher)
            continue;
        hoeher += hoeher.empty() ? "höher auf der " : " und der ";
        hoeher += std::string(Achsennamen[i]) + " (" + Format_Fest(achse.wert, 2, dezimal) + " statt " +
                  Format_Fest(achse.bezug, 2, dezimal) + ")";
    }
    if (!hoeher.empty())
        achtung += (achtung.empty() ? "" : "; ") + hoeher;
    if (!achtung.empty()) {
        // No substitute: a lower QBW is told as a number, never as a gain.
        const std::string qbw = v.qbw.richtung == Richtung::Gleich ? ""
                                                                   : "QBW " + QBW_Text(v.qbw, k.QBW, dezimal) +
                                                                         " statt " + QBW_Text(v.qbw, b.QBW, dezimal);
        v.urteil = "Achtung: " + achtung + (qbw.empty() ? "" : "; " + qbw);
        return v;
    }
    // Reached only without a KMR note and with no axis higher, which is why both verdicts below
    // can say so.
    const std::string von_auf =
        " QBW von " + QBW_Text(v.qbw, b.QBW, dezimal) + " auf " + QBW_Text(v.qbw, k.QBW, dezimal);
    if (v.qbw.richtung == Richtung::Niedriger)
        v.urteil = "senkt" + von_auf + "; auf keiner Achse höher";
    else
        v.urteil = "gleicher QBW (" + Format_Fest(k.QBW, 2, dezimal) + "); auf keiner Achse höher";
    return v;
}
