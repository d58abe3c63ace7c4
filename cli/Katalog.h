#pragma once

#include <cstdio>

// The built-in catalogue as CSV (';'), each score in the shortest decimal
// text that reads back to the same double, with the given separator.
void KatalogSchreiben(std::FILE* aus, char dezimal);
