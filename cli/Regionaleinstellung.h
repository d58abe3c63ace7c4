#pragma once

// The decimal separator of the user's regional settings, read the way the
// window reads them: the locale named by LC_ALL, else LC_NUMERIC, else LANG.
// The system's own locale data decides where it is installed; otherwise the
// language of the name does (',' for German, French, …; '.' for English,
// the C locale and unknown names).
char DezimalAusUmgebung();

// The same rule for a given locale name, such as "de_DE.UTF-8".
char DezimalFuerLocale(const char* name);
