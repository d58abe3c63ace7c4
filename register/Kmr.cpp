#include "register/Kmr.h"

#include "catalogue/Data_Unit.h"

#include <algorithm>
#include <array>
#include <string_view>

namespace {

bool Enthaelt(std::string_view text, std::string_view teil)
{
    return text.find(teil) != std::string_view::npos;
}

bool Nach_Wortlaut(std::string_view beschreibung)
{
    return Enthaelt(beschreibung, "Krebs") || Enthaelt(beschreibung, "krebserzeugend") ||
           Enthaelt(beschreibung, "vererbbare Schäden") || Enthaelt(beschreibung, "Fortpflanzungsfähigkeit") ||
           Enthaelt(beschreibung, "Kind im Mutterleib") ||
           Enthaelt(beschreibung, "Möglichkeit irreversiblen Schadens") ||
           Enthaelt(beschreibung, "Irreversibler Schaden möglich");
}

const std::array<bool, TR_Saetze::Slots + 1>& Tabelle()
{
    static const std::array<bool, TR_Saetze::Slots + 1> tabelle = [] {
        std::array<bool, TR_Saetze::Slots + 1> kmr{};
        for (int i = 1; i <= R_Satz_Anzahl; ++i)
            kmr[static_cast<std::size_t>(i)] = Nach_Wortlaut(R_Saetze[i].Beschreibung);
        return kmr;
    }();
    return tabelle;
}

} // namespace

bool KMR_Satz(int index)
{
    return index >= 1 && index <= R_Satz_Anzahl && Tabelle()[static_cast<std::size_t>(index)];
}

bool KMR_Stoff(int eu_klasse, std::span<const int> r_saetze)
{
    return (eu_klasse >= 1 && eu_klasse <= 3) || std::any_of(r_saetze.begin(), r_saetze.end(), KMR_Satz);
}
