#include "verzeichnis/Berichtsspalten.h"

#include "register/Kodierung.h"

#include <initializer_list>
#include <iterator>
#include <string_view>

namespace {

// Each kind's names as keys (Schluessel), in the order of Berichtsspalte and
// each in the order its names are preferred.
const std::initializer_list<std::string_view> Namen[] = {
    {"menge", "mengenbereich", "jahresmenge"},
    {"arbeitsbereich", "verwendung", "verwendungszweck"},
    {"lagerort"},
    {"hersteller", "lieferant", "hersteller/lieferant", "lieferant/hersteller"},
    {"sicherheitsdatenblatt", "sdb-datum", "datumsdb", "sdb"},
};
static_assert(std::size(Namen) == Alle_Berichtsspalten.size());

// A header's key names a kind's name as it is or with a unit in brackets.
bool Heisst(std::string_view schluessel, std::string_view name)
{
    if (!schluessel.starts_with(name))
        return false;
    schluessel.remove_prefix(name.size());
    return schluessel.empty() || schluessel.front() == '(' || schluessel.front() == '[';
}

} // namespace

Berichtsspalten Berichtsspalten_Finden(const std::vector<std::string>& kopf)
{
    std::vector<std::string> schluessel;
    schluessel.reserve(kopf.size());
    for (const std::string& name : kopf)
        schluessel.push_back(Schluessel(name));
    std::vector<bool> vergeben(kopf.size(), false);
    Berichtsspalten gefunden;
    for (const Berichtsspalte art : Alle_Berichtsspalten)
        for (const std::string_view name : Namen[static_cast<std::size_t>(art)]) {
            std::size_t spalte = 0;
            while (spalte < kopf.size() && (vergeben[spalte] || !Heisst(schluessel[spalte], name)))
                ++spalte;
            if (spalte < kopf.size()) {
                gefunden[art] = spalte;
                vergeben[spalte] = true;
                break;
            }
        }
    return gefunden;
}

bool Nur_Zwischen_Woertern(Berichtsspalte art)
{
    return art == Berichtsspalte::Menge || art == Berichtsspalte::Sicherheitsdatenblatt;
}
