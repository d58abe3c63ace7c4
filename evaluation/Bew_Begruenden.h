#pragma once

// Why each score of an evaluation is what it is: for each axis, short German
// sentences naming what set it and what was overruled on the way, in the
// order the evaluation decides; and the QBW value's formula with the scores.
// Numbers are in the score format with the given decimal separator.

#include "evaluation/Bew_Berechnen.h"

#include <string>
#include <vector>

struct TBew_Begruendung {
    std::vector<std::string> MAK;
    std::vector<std::string> WGK;
    std::vector<std::string> R;
    std::string QBW;
};

// A pure function like Bew_Berechnen, on the same input.
TBew_Begruendung Bew_Begruenden(const TBew_Eingabe& eingabe, Dezimalzeichen dezimal);

// All sentences on one line: the sentences of an axis joined by " · ", the
// axes (headed "MAK:", "WGK:", "R-Sätze:") and the formula by " | ".
std::string Begruendung_Einzeilig(const TBew_Begruendung& begruendung);
