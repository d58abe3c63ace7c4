#include "Bew_Berechnen.h"

#include "Data_Unit.h"
#include "Zahlformat.h"

#include <array>
#include <cmath>

namespace {

constexpr double MAK_Schwelle = 0.0001;
constexpr double MAK_Bezug = 10000.0;
constexpr double EU_Bew_Klasse_1_2 = 7.0;
constexpr double EU_Bew_Klasse_3 = 6.0;
constexpr double Achse_Max = 7.0;

// e^score of every catalogue entry on the three axes, computed once: the
// same doubles as computing them afresh, without the cost on every call.
struct Exp_Satz {
    double r, mak, wgk;
};

const std::array<Exp_Satz, TR_Saetze::Slots + 1>& Exp_Tabelle()
{
    static const auto tabelle = [] {
        std::array<Exp_Satz, TR_Saetze::Slots + 1> t{};
        for (int i = 1; i <= TR_Saetze::Slots; ++i)
            t[static_cast<std::size_t>(i)] = {std::exp(R_Saetze[i].Bew_R), std::exp(R_Saetze[i].Bew_MAK),
                                              std::exp(R_Saetze[i].Bew_WGK)};
        return t;
    }();
    return tabelle;
}

double Kappen(double wert)
{
    return wert > Achse_Max ? Achse_Max : wert;
}

} // namespace

TBew_Ergebnis Bew_Berechnen(const TBew_Eingabe& eingabe, char dezimal)
{
    TBew_Ergebnis ergebnis;

    // MAK value: a lower limit means a higher hazard, one decade per point.
    double m = 0.0;
    ergebnis.Text_MAK = "-";
    if (eingabe.MAK_Wert >= MAK_Schwelle) {
        m = std::log10(MAK_Bezug / eingabe.MAK_Wert);
        ergebnis.Text_MAK = Format_Bewertung(eingabe.MAK_Wert, dezimal);
    }

    // A carcinogenicity class overrides the MAK score, down as well as up.
    if (eingabe.EU_Klasse == 1 || eingabe.EU_Klasse == 2)
        m = EU_Bew_Klasse_1_2;
    else if (eingabe.EU_Klasse == 3)
        m = EU_Bew_Klasse_3;
    if (eingabe.EU_Klasse >= 1)
        ergebnis.Text_MAK += " /EU= " + std::to_string(eingabe.EU_Klasse);

    ergebnis.Text_WGK = std::to_string(eingabe.WGK_Klasse);
    double g = eingabe.WGK_Klasse > 0 ? 2.0 * eingabe.WGK_Klasse + 1.0 : 0.0;

    // The phrases combine on each axis as ln(1 + Σ(e^s − 1)): one phrase
    // gives its own score, several give more than the largest of them.
    double l_r = 0.0;
    double l_mak = 0.0;
    double l_wgk = 0.0;
    if (eingabe.R_Liste.empty()) {
        ergebnis.Text_R_Werte = "-";
    } else {
        double s_r = 0.0;
        double s_mak = 0.0;
        double s_wgk = 0.0;
        const auto& exp_tabelle = Exp_Tabelle();
        for (const int index : eingabe.R_Liste) {
            const Exp_Satz& e = exp_tabelle[static_cast<std::size_t>(index)];
            s_r += e.r;
            s_mak += e.mak;
            s_wgk += e.wgk;
            if (!ergebnis.Text_R_Werte.empty())
                ergebnis.Text_R_Werte += ',';
            ergebnis.Text_R_Werte += R_Saetze[index].Name;
        }
        const double weitere = static_cast<double>(eingabe.R_Liste.size() - 1);
        l_r = std::log(s_r - weitere);
        l_mak = std::log(s_mak - weitere);
        l_wgk = std::log(s_wgk - weitere);
    }

    // The merge also lifts a negative MAK score (MAK above 10000) to 0.
    if (l_mak > m)
        m = l_mak;
    if (l_wgk > g)
        g = l_wgk;
    double r = l_r;

    m = Kappen(m);
    g = Kappen(g);
    r = Kappen(r);

    ergebnis.Norm_MAK = m;
    ergebnis.Norm_WGK = g;
    ergebnis.Norm_R = r;
    ergebnis.QBW = 100.0 * (std::exp(m) + std::exp(g) + std::exp(r) - 3.0) / (3.0 * std::exp(Achse_Max) - 3.0);

    ergebnis.Text_Bew_MAK = Format_Bewertung(m, dezimal);
    ergebnis.Text_Bew_WGK = Format_Bewertung(g, dezimal);
    ergebnis.Text_Bew_R = Format_Bewertung(r, dezimal);
    return ergebnis;
}
