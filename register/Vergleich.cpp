#include "register/Vergleich.h"

#include "evaluation/Zahlformat.h"

namespace {

Achsvergleich Achse(double wert, double bezug, int nachkomma)
{
    const double w = Gerundet(wert, nachkomma);
    const double b = Gerundet(bezug, nachkomma);
    return {w < b ? Richtung::Niedriger : (w > b ? Richtung::Hoeher : Richtung::Gleich), w, b};
}

// QBW in the verdict: two decimals, four where two would not tell them apart.
std::string QBW_Text(const Achsvergleich& qbw, double zahl, Dezimalzeichen dezimal)
{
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
    if (kandidat.art != Zeilenergebnis::Art::Bewertet) {
        v.urteil = "nicht bewertet, nicht verglichen" + (kandidat.fehler.empty() ? "" : ": " + kandidat.fehler);
        return v;
    }
    if (bezug.art != Zeilenergebnis::Art::Bewertet) {
        v.urteil = "nicht verglichen: der Stoff in Verwendung ist nicht bewertet";
        return v;
    }
    v.verglichen = true;
    const TBew_Ergebnis& k = kandidat.ergebnis;
    const TBew_Ergebnis& b = bezug.ergebnis;
    v.achsen = {Achse(k.Norm_MAK, b.Norm_MAK, 2), Achse(k.Norm_WGK, b.Norm_WGK, 2), Achse(k.Norm_R, b.Norm_R, 2)};
    v.qbw = Achse(k.QBW, b.QBW, 4);

    std::string hoeher;
    for (std::size_t i = 0; i < v.achsen.size(); ++i) {
        const Achsvergleich& achse = v.achsen[i];
        if (achse.richtung != Richtung::Hoeher)
            continue;
        hoeher += hoeher.empty() ? "" : " und der ";
        hoeher += std::string(Achsennamen[i]) + " (" + Format_Fest(achse.wert, 2, dezimal) + " statt " +
                  Format_Fest(achse.bezug, 2, dezimal) + ")";
    }
    const std::string von_auf =
        " QBW von " + QBW_Text(v.qbw, b.QBW, dezimal) + " auf " + QBW_Text(v.qbw, k.QBW, dezimal);
    if (!hoeher.empty()) {
        v.urteil = "Achtung: höher auf der " + hoeher;
        if (v.qbw.richtung != Richtung::Gleich)
            v.urteil += (v.qbw.richtung == Richtung::Niedriger ? "; senkt" : "; erhöht") + von_auf;
        return v;
    }
    if (v.qbw.richtung == Richtung::Niedriger)
        v.urteil = "senkt" + von_auf + "; auf keiner Achse höher";
    else
        v.urteil = "gleicher QBW (" + Format_Fest(k.QBW, 2, dezimal) + "); auf keiner Achse höher";
    return v;
}
