/*
 * Derives the decimal separator from the environment. DezimalAusUmgebung picks the variable that
 * counts and passes its value to DezimalFuerLocale, which asks the installed locale data first and
 * consults the two tables only when that locale cannot be loaded.
 */
#include "Regionaleinstellung.h"

#include <algorithm>
#include <cstdlib>
#include <locale>
#include <string>
#include <string_view>

namespace {

// Languages whose numbers use a decimal comma, and the regions that use a
// point although their language does not.
constexpr std::string_view Kommasprachen[] = {"de", "fr", "es", "it", "nl", "pt", "ru", "pl", "cs", "sk", "da",
                                              "sv", "nb", "nn", "no", "fi", "tr", "el", "hu", "ro", "bg", "hr",
                                              "sl", "sr", "uk", "lt", "lv", "et", "is", "ca", "gl", "eu", "id",
                                              "vi", "be", "kk", "az", "sq", "mk", "lb", "af", "fo"};
constexpr std::string_view Punktregionen[] = {"de_CH", "de_LI", "it_CH", "es_MX", "es_US", "pt_MO"};

} // namespace

char DezimalFuerLocale(const char* name)
{
    if (!name || !*name)
        return '.';
    try {
        // Throws std::runtime_error for a name the system does not know. The object is local, so
        // the program's global locale stays as it is.
        const std::locale lokal(name);
        return std::use_facet<std::numpunct<char>>(lokal).decimal_point();
    } catch (const std::runtime_error&) {
        // Not installed on this system: decide by the name.
    }
    const std::string_view volle(name);
    const std::string_view sprache = volle.substr(0, volle.find_first_of("_.@"));
    const std::string_view region = volle.substr(0, volle.find_first_of(".@"));
    // Regions have to be checked before languages: de_CH.UTF-8 is cut to de_CH and de, and de
    // alone would give a comma. de_AT is not listed here and gets its comma from the language.
    if (std::find(std::begin(Punktregionen), std::end(Punktregionen), region) != std::end(Punktregionen))
        return '.';
    if (std::find(std::begin(Kommasprachen), std::end(Kommasprachen), sprache) != std::end(Kommasprachen))
        return ',';
    return '.';
}

char DezimalAusUmgebung()
{
    for (const char* variable : {"LC_ALL", "LC_NUMERIC", "LANG"}) {
        const char* wert = std::getenv(variable);
        // An empty variable counts as unset. The first one with a value ends the search, so
        // LC_ALL=C gives a point even where LANG is de_DE.UTF-8.
        if (wert && *wert)
            return DezimalFuerLocale(wert);
    }
    return '.';
}
