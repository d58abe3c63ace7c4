/*
 * Decides whether a substance counts as KMR from its EU class, its R-phrases or its H-statements;
 * one hit is enough. R-phrases are looked up in a table by catalogue index, built once on first
 * use.
 */
#include "register/Kmr.h"

#include "catalogue/Data_Unit.h"
#include "register/H_Satzliste.h"
#include "register/R_Satzliste.h"

#include <algorithm>
#include <array>
#include <string_view>

namespace {

const std::array<bool, TR_Saetze::Slots + 1>& Tabelle()
{
    static const std::array<bool, TR_Saetze::Slots + 1> tabelle = [] {
        std::array<bool, TR_Saetze::Slots + 1> kmr{};
        // Each code must exist in the catalogue, as the result is dereferenced unchecked.
        for (const std::string_view code : {"R40", "R45", "R46", "R49", "R60", "R61", "R62", "R63", "R68"})
            kmr[static_cast<std::size_t>(*R_Satz_Suchen(code))] = true;
        return kmr;
    }();
    return tabelle;
}

} // namespace

bool KMR_Satz(int index)
{
    // The range check must come before the table access.
    return index >= 1 && index <= R_Satz_Anzahl && Tabelle()[static_cast<std::size_t>(index)];
}

bool KMR_Stoff(int eu_klasse, std::span<const int> r_saetze, std::span<const int> h_saetze)
{
    return (eu_klasse >= 1 && eu_klasse <= 3) || std::any_of(r_saetze.begin(), r_saetze.end(), KMR_Satz) ||
           std::any_of(h_saetze.begin(), h_saetze.end(), KMR_H_Satz);
}
