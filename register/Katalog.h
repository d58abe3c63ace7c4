#pragma once

#include "evaluation/Dezimalzeichen.h"
#include "register/Csv_Schreiber.h"

// The built-in catalogue as CSV (';'), each score in the shortest decimal
// text that reads back to the same double, with the given separator.
Versuch<void> Katalog_Schreiben(Senke& aus, Dezimalzeichen dezimal);
