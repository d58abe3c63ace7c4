#pragma once

// Rating of one substance: three axis scores on 0..7 and the QBW value on
// 0..100, from the MAK value, the EU carcinogenicity class, the water hazard
// class and the substance's R-phrases.

#include "evaluation/Dezimalzeichen.h"

#include <cstddef>
#include <string>
#include <vector>

struct TBew_Eingabe {
    double MAK_Wert = 0.0;    // mg/m³; below 0.0001 means "no MAK value"
    int EU_Klasse = 0;        // 0 = not classified, else 1..3
    int WGK_Klasse = 0;       // 0..3
    std::vector<int> R_Liste; // catalogue indices 1..R_Satz_Anzahl, in list order
};

struct TBew_Ergebnis {
    double Norm_MAK = 0.0;
    double Norm_WGK = 0.0;
    double Norm_R = 0.0;
    double QBW = 0.0;
    std::string Text_MAK;
    std::string Text_WGK;
    std::string Text_R_Werte;
    std::string Text_Bew_MAK;
    std::string Text_Bew_WGK;
    std::string Text_Bew_R;
};

// A pure function of its input and the catalogue. The indices of R_Liste are
// not checked again; the texts use `dezimal` as decimal separator.
TBew_Ergebnis Bew_Berechnen(const TBew_Eingabe& eingabe, Dezimalzeichen dezimal);

// The same into `ergebnis`, reusing the memory its texts already hold: for
// callers that rate many substances one after another.
void Bew_Berechnen(const TBew_Eingabe& eingabe, Dezimalzeichen dezimal, TBew_Ergebnis& ergebnis);

// The three scores and the QBW value alone, the texts left as they are: for
// callers that keep numbers and make texts only when someone looks.
void Bew_Werte(const TBew_Eingabe& eingabe, TBew_Ergebnis& ergebnis);

// The texts to the scores Bew_Werte put into `ergebnis`: Bew_Berechnen is
// Bew_Werte, then this.
void Bew_Texte(const TBew_Eingabe& eingabe, Dezimalzeichen dezimal, TBew_Ergebnis& ergebnis);

// The texts of the input as Bew_Berechnen makes them, each into a caller's
// buffer of the given size; each gives its length.
// Text_MAK: the MAK value in the score format or "-", and " /EU= n" for a
// carcinogenicity class.
inline constexpr std::size_t Text_MAK_Max = 40;
std::size_t Text_MAK(const TBew_Eingabe& eingabe, Dezimalzeichen dezimal, char* ziel);
// Text_WGK: the class.
inline constexpr std::size_t Text_WGK_Max = 12;
std::size_t Text_WGK(const TBew_Eingabe& eingabe, char* ziel);
// Text_R_Werte: the phrases' codes as the catalogue writes them, separated
// by commas, or "-" without any.
inline constexpr std::size_t R_Name_Max = 16; // no catalogue code is longer
constexpr std::size_t Text_R_Werte_Max(std::size_t saetze)
{
    return saetze * (R_Name_Max + 1) + 1;
}
std::size_t Text_R_Werte(const TBew_Eingabe& eingabe, char* ziel);
