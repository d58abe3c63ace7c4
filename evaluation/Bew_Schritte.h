#pragma once

// The working values of the evaluation, step by step. What Bew_Berechnen
// shows and what Bew_Begruenden explains both come from here, so the two
// can never tell different stories.

#include "evaluation/Bew_Berechnen.h"

struct TBew_Schritte {
    bool mak_gilt = false; // the MAK value is at least the threshold
    double m_mak = 0.0;    // raw MAK score, 0 without a MAK value
    double m_eu = 0.0;     // the MAK axis after the EU class
    double g_klasse = 0.0; // score of the water hazard class
    double l_r = 0.0;      // the phrases combined on each axis; 0 without phrases
    double l_mak = 0.0;
    double l_wgk = 0.0;
    double m = 0.0; // the axes after the phrases are merged in, before the cap
    double g = 0.0;
    double r = 0.0;
};

TBew_Schritte Bew_Schritte(const TBew_Eingabe& eingabe);

// The cap every axis ends under.
inline constexpr double Achse_Max = 7.0;
inline constexpr double MAK_Schwelle = 0.0001;
inline constexpr double MAK_Bezug = 10000.0;

constexpr double Gekappt(double wert)
{
    return wert > Achse_Max ? Achse_Max : wert;
}

// 100 · (e^m + e^g + e^r − 3) / (3 · e^7 − 3) of the three capped scores.
double QBW_Wert(double m, double g, double r);
