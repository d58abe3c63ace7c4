#include "register/Vergleich.h"

#include "evaluation/Zahlformat.h"
#include "register/Zeilenbewertung.h"

namespace {

Achsvergleich Achse(double wert, double bezug, int nachkomma)
{
    const double w = Gerundet(wert, nachkomma);
    const double b = Gerundet(bezug, nachkomma);
    return {w < b ? Richtung::Niedriger : (w > b ? Richtung::Hoeher : Richtung::Gleich), w, b, {}};
}

// QBW in the verdict: two decimals, four where two would not tell them apart.
std::string QBW_Text(const Achsvergleich& qbw, double zahl, Dezimalzeichen dezimal)
{
    // The pair decides the digits, not `zahl`, so both numbers of one verdict get the same: 0.1234
    // and 0.1241 both read 0.12 and are given with four, 0.12 and 0.35 with two.
    const int stellen = Format_Fest(qbw.wert, 2, dezimal) == Format_Fest(qbw.bezug, 2, dezimal) ? 4 : 2;
    return Format_Fest(zahl, stellen, dezimal);
}

void Nicht_Vergleichbar(Achsvergleich& achse, std::string fehlt)
{
    achse.richtung = Richtung::Nicht_Vergleichbar;
    achse.fehlt = std::move(fehlt);
}

std::string Aufgezaehlt(const std::vector<std::string>& teile, std::string_view zwischen)
{
    std::string text;
    for (const std::string& teil : teile)
        text += (text.empty() ? "" : std::string(zwischen)) + teil;
    return text;
}

std::vector<std::string> Texte(const std::vector<Gefahr>& gefahren)
{
    std::vector<std::string> texte;
    texte.reserve(gefahren.size());
    for (const Gefahr& gefahr : gefahren)
        texte.push_back(gefahr.Text());
    return texte;
}

// An axis is not compared where the candidate lacks what the substance in
// use has: a missing value would pass for a low one. What it lacks can only
// raise its score, so where it is higher already, it is higher. A MAK value
// counts only where no EU class overrides it.
void Luecken_Pruefen(const Zeilenergebnis& bezug, const Zeilenergebnis& kandidat, Kandidatenvergleich& v)
{
    const auto fehlt = [&v](std::size_t achse, bool fehlend, const char* was) {
        if (fehlend && v.achsen[achse].richtung != Richtung::Hoeher)
            Nicht_Vergleichbar(v.achsen[achse], was);
    };
    fehlt(0, kandidat.eingabe.MAK_Wert <= 0 && kandidat.eingabe.EU_Klasse == 0 && bezug.eingabe.MAK_Wert > 0,
          "kein AGW");
    fehlt(1, kandidat.luecken & Luecke_WGK, "WGK fehlt");
    fehlt(2, (kandidat.luecken & Luecke_Einstufung) && !(bezug.luecken & Luecke_Einstufung), "keine Einstufung");
    std::vector<std::string> achsen;
    for (std::size_t i = 0; i < v.achsen.size(); ++i)
        if (v.achsen[i].richtung == Richtung::Nicht_Vergleichbar)
            achsen.emplace_back(Achsennamen[i]);
    if (!achsen.empty())
        Nicht_Vergleichbar(v.qbw, Aufgezaehlt(achsen, ", ") + " nicht vergleichbar");
}

} // namespace

std::string_view Richtungszeichen(Richtung richtung)
{
    switch (richtung) {
    case Richtung::Niedriger: return "▼ niedriger";
    case Richtung::Hoeher: return "▲ höher";
    case Richtung::Nicht_Vergleichbar: return "nicht vergleichbar";
    case Richtung::Gleich: break;
    }
    return "= gleich";
}

std::string Achsentext(const Achsvergleich& achse, int nachkomma, Dezimalzeichen dezimal)
{
    if (achse.richtung == Richtung::Nicht_Vergleichbar)
        return "nicht vergleichbar: " + achse.fehlt;
    return Format_Fest(achse.wert, nachkomma, dezimal) + " " + std::string(Richtungszeichen(achse.richtung));
}

Kandidatenvergleich Vergleichen(const Zeilenergebnis& bezug, const Zeilenergebnis& kandidat, Dezimalzeichen dezimal)
{
    Kandidatenvergleich v;
    v.gefahren_bekannt = !((bezug.luecken | kandidat.luecken) & Luecke_Einstufung);
    if (v.gefahren_bekannt) {
        const std::vector<Gefahr> gefahren_bezug = Gefahren(bezug);
        const std::vector<Gefahr> gefahren_kandidat = Gefahren(kandidat);
        v.neue_gefahren = Texte(Neue_Gefahren(gefahren_bezug, gefahren_kandidat));
        v.entfallene_gefahren = Texte(Neue_Gefahren(gefahren_kandidat, gefahren_bezug));
    }

    // What speaks against the candidate, before any score: its being
    // carcinogenic, mutagenic or reprotoxic itself, what is not known of it,
    // the hazards it brings.
    std::vector<std::string> achtung;
    if (kandidat.kmr) {
        std::vector<std::string> gruende = KMR_Gruende(kandidat);
        achtung.push_back("selbst KMR-Stoff (" + Aufgezaehlt(gruende, ", ") + ")");
    }
    if (kandidat.luecken != 0)
        achtung.push_back("Datenlücke – " + Datenluecken_Text(kandidat.luecken));
    if (!v.neue_gefahren.empty())
        achtung.push_back("bringt neu: " + Aufgezaehlt(v.neue_gefahren, ", "));
    const auto urteil = [&achtung](const std::string& rest) {
        if (achtung.empty())
            return rest;
        return "Achtung: " + Aufgezaehlt(achtung, "; ") + (rest.empty() ? "" : "; " + rest);
    };

    if (kandidat.art != Zeilenergebnis::Art::Bewertet) {
        v.urteil = urteil("nicht bewertet, nicht verglichen" + (kandidat.fehler.empty() ? "" : ": " + kandidat.fehler));
        return v;
    }
    if (bezug.art != Zeilenergebnis::Art::Bewertet) {
        v.urteil = urteil("nicht verglichen: der Stoff in Verwendung ist nicht bewertet");
        return v;
    }
    v.verglichen = true;
    const TBew_Ergebnis& k = kandidat.ergebnis;
    const TBew_Ergebnis& b = bezug.ergebnis;
    v.achsen = {Achse(k.Norm_MAK, b.Norm_MAK, 2), Achse(k.Norm_WGK, b.Norm_WGK, 2), Achse(k.Norm_R, b.Norm_R, 2)};
    v.qbw = Achse(k.QBW, b.QBW, 4);
    Luecken_Pruefen(bezug, kandidat, v);

    // A MAK axis not compared for want of an AGW is no gap of the data's
    // own: the verdict names it.
    if (v.achsen[0].richtung == Richtung::Nicht_Vergleichbar)
        achtung.emplace_back("kein AGW, der Stoff in Verwendung hat einen: MAK-Achse nicht vergleichbar");
    std::string hoeher;
    for (std::size_t i = 0; i < v.achsen.size(); ++i) {
        const Achsvergleich& achse = v.achsen[i];
        if (achse.richtung != Richtung::Hoeher)
            continue;
        hoeher += hoeher.empty() ? "höher auf der " : " und der ";
        hoeher += std::string(Achsennamen[i]) + " (" + Format_Fest(achse.wert, 2, dezimal) + " statt " +
                  Format_Fest(achse.bezug, 2, dezimal) + ")";
    }
    if (!achtung.empty() || !hoeher.empty()) {
        // No substitute: a lower QBW is told as a number, never as a gain.
        std::string qbw;
        if (v.qbw.richtung != Richtung::Gleich)
            qbw = "QBW " + QBW_Text(v.qbw, k.QBW, dezimal) + " statt " + QBW_Text(v.qbw, b.QBW, dezimal) +
                  (v.qbw.richtung == Richtung::Nicht_Vergleichbar ? ", nicht vergleichbar" : "");
        if (!hoeher.empty())
            achtung.push_back(hoeher);
        v.urteil = urteil(qbw);
        return v;
    }
    const std::string von_auf =
        " QBW von " + QBW_Text(v.qbw, b.QBW, dezimal) + " auf " + QBW_Text(v.qbw, k.QBW, dezimal);
    if (v.qbw.richtung == Richtung::Niedriger)
        v.urteil = "senkt" + von_auf + "; auf keiner Achse höher";
    else
        v.urteil = "gleicher QBW (" + Format_Fest(k.QBW, 2, dezimal) + "); auf keiner Achse höher";
    return v;
}
