#include "evaluation/Bew_Berechnen.h"

#include "catalogue/Data_Unit.h"
#include "evaluation/Bew_Schritte.h"
#include "evaluation/Zahlformat.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <cmath>
#include <cstring>
#include <string_view>

namespace {

constexpr double EU_Bew_Klasse_1_2 = 7.0;
constexpr double EU_Bew_Klasse_3 = 6.0;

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

// Puts a text into a string that mostly has room for it already.
void Setzen(std::string& ziel, const char* text, std::size_t laenge)
{
    ziel.resize(laenge);
    std::memcpy(ziel.data(), text, laenge);
}

} // namespace

TBew_Schritte Bew_Schritte(const TBew_Eingabe& eingabe)
{
    TBew_Schritte s;

    // MAK value: a lower limit means a higher hazard, one decade per point.
    s.mak_gilt = eingabe.MAK_Wert >= MAK_Schwelle;
    if (s.mak_gilt)
        s.m_mak = std::log10(MAK_Bezug / eingabe.MAK_Wert);

    // A carcinogenicity class overrides the MAK score, down as well as up.
    s.m_eu = s.m_mak;
    if (eingabe.EU_Klasse == 1 || eingabe.EU_Klasse == 2)
        s.m_eu = EU_Bew_Klasse_1_2;
    else if (eingabe.EU_Klasse == 3)
        s.m_eu = EU_Bew_Klasse_3;

    s.g_klasse = eingabe.WGK_Klasse > 0 ? 2.0 * eingabe.WGK_Klasse + 1.0 : 0.0;

    // The phrases combine on each axis as ln(1 + Σ(e^s − 1)): one phrase
    // gives its own score, several give more than the largest of them.
    if (!eingabe.R_Liste.empty()) {
        double s_r = 0.0;
        double s_mak = 0.0;
        double s_wgk = 0.0;
        const auto& exp_tabelle = Exp_Tabelle();
        for (const int index : eingabe.R_Liste) {
            const Exp_Satz& e = exp_tabelle[static_cast<std::size_t>(index)];
            s_r += e.r;
            s_mak += e.mak;
            s_wgk += e.wgk;
        }
        // An axis no phrase scores on sums to exactly 1 here: ln 1 is 0.
        const double weitere = static_cast<double>(eingabe.R_Liste.size() - 1);
        const auto ln = [](double x) { return x == 1.0 ? 0.0 : std::log(x); };
        s.l_r = ln(s_r - weitere);
        s.l_mak = ln(s_mak - weitere);
        s.l_wgk = ln(s_wgk - weitere);
    }

    // The merge also lifts a negative MAK score (MAK above 10000) to 0.
    s.m = s.l_mak > s.m_eu ? s.l_mak : s.m_eu;
    s.g = s.l_wgk > s.g_klasse ? s.l_wgk : s.g_klasse;
    s.r = s.l_r;
    return s;
}

double QBW_Wert(double m, double g, double r)
{
    // e^0 is exactly 1; an axis at 0 is common.
    const auto e = [](double x) { return x == 0.0 ? 1.0 : std::exp(x); };
    return 100.0 * (e(m) + e(g) + e(r) - 3.0) / (3.0 * std::exp(Achse_Max) - 3.0);
}

void Bew_Werte(const TBew_Eingabe& eingabe, TBew_Ergebnis& ergebnis)
{
    const TBew_Schritte s = Bew_Schritte(eingabe);
    ergebnis.Norm_MAK = Gekappt(s.m);
    ergebnis.Norm_WGK = Gekappt(s.g);
    ergebnis.Norm_R = Gekappt(s.r);
    ergebnis.QBW = QBW_Wert(ergebnis.Norm_MAK, ergebnis.Norm_WGK, ergebnis.Norm_R);
}

std::size_t Text_MAK(const TBew_Eingabe& eingabe, Dezimalzeichen dezimal, char* ziel)
{
    char* ende = ziel;
    if (eingabe.MAK_Wert >= MAK_Schwelle)
        ende += Format_Bewertung(eingabe.MAK_Wert, dezimal, ziel);
    else
        *ende++ = '-';
    if (eingabe.EU_Klasse >= 1) {
        constexpr std::string_view EU = " /EU= ";
        ende = std::copy(EU.begin(), EU.end(), ende);
        ende = std::to_chars(ende, ziel + Text_MAK_Max, eingabe.EU_Klasse).ptr;
    }
    return static_cast<std::size_t>(ende - ziel);
}

std::size_t Text_WGK(const TBew_Eingabe& eingabe, char* ziel)
{
    return static_cast<std::size_t>(std::to_chars(ziel, ziel + Text_WGK_Max, eingabe.WGK_Klasse).ptr - ziel);
}

std::size_t Text_R_Werte(const TBew_Eingabe& eingabe, char* ziel)
{
    if (eingabe.R_Liste.empty()) {
        *ziel = '-';
        return 1;
    }
    char* ende = ziel;
    for (const int index : eingabe.R_Liste) {
        if (ende != ziel)
            *ende++ = ',';
        const std::string_view name = R_Saetze[index].Name;
        ende = std::copy(name.begin(), name.end(), ende);
    }
    return static_cast<std::size_t>(ende - ziel);
}

void Bew_Texte(const TBew_Eingabe& eingabe, Dezimalzeichen dezimal, TBew_Ergebnis& ergebnis)
{
    // The texts are written into the strings the result already holds.
    char text[Text_MAK_Max];
    Setzen(ergebnis.Text_MAK, text, Text_MAK(eingabe, dezimal, text));
    Setzen(ergebnis.Text_WGK, text, Text_WGK(eingabe, text));
    ergebnis.Text_R_Werte.resize(Text_R_Werte_Max(eingabe.R_Liste.size()));
    ergebnis.Text_R_Werte.resize(Text_R_Werte(eingabe, ergebnis.Text_R_Werte.data()));
    Setzen(ergebnis.Text_Bew_MAK, text, Format_Bewertung(ergebnis.Norm_MAK, dezimal, text));
    Setzen(ergebnis.Text_Bew_WGK, text, Format_Bewertung(ergebnis.Norm_WGK, dezimal, text));
    Setzen(ergebnis.Text_Bew_R, text, Format_Bewertung(ergebnis.Norm_R, dezimal, text));
}

void Bew_Berechnen(const TBew_Eingabe& eingabe, Dezimalzeichen dezimal, TBew_Ergebnis& ergebnis)
{
    Bew_Werte(eingabe, ergebnis);
    Bew_Texte(eingabe, dezimal, ergebnis);
}

TBew_Ergebnis Bew_Berechnen(const TBew_Eingabe& eingabe, Dezimalzeichen dezimal)
{
    TBew_Ergebnis ergebnis;
    Bew_Berechnen(eingabe, dezimal, ergebnis);
    return ergebnis;
}
