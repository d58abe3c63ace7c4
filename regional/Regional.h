#pragma once

// What the user's regional settings say, read once at a program's entry.

#include "evaluation/Dezimalzeichen.h"

// The decimal separator of the regional settings, as Qt reads them
// (QLocale::system(), from LC_ALL, LC_NUMERIC or LANG).
Dezimalzeichen Regionales_Dezimalzeichen();
