#include "register/Kmr.h"

#include "catalogue/Data_Unit.h"
#include "catalogue/H_Saetze.h"
#include "register/H_Satzliste.h"
#include "register/R_Satzliste.h"
#include "register/Zeilenbewertung.h"

#include <algorithm>
#include <array>
#include <string_view>

namespace {

const std::array<bool, TR_Saetze::Slots + 1>& Tabelle()
{
    static const std::array<bool, TR_Saetze::Slots + 1> tabelle = [] {
        std::array<bool, TR_Saetze::Slots + 1> kmr{};
        for (const std::string_view code : {"R40", "R45", "R46", "R49", "R60", "R61", "R62", "R63", "R68"})
            kmr[static_cast<std::size_t>(*R_Satz_Suchen(code))] = true;
        return kmr;
    }();
    return tabelle;
}

} // namespace

bool KMR_Satz(int index)
{
    return index >= 1 && index <= R_Satz_Anzahl && Tabelle()[static_cast<std::size_t>(index)];
}

bool KMR_Stoff(int eu_klasse, std::span<const int> r_saetze, std::span<const int> h_saetze)
{
    return (eu_klasse >= 1 && eu_klasse <= 3) || std::any_of(r_saetze.begin(), r_saetze.end(), KMR_Satz) ||
           std::any_of(h_saetze.begin(), h_saetze.end(), KMR_H_Satz);
}

std::vector<std::string> KMR_Gruende(const Zeilenergebnis& zeile)
{
    std::vector<std::string> gruende;
    if (!zeile.kmr)
        return gruende;
    if (zeile.eingabe.EU_Klasse >= 1 && zeile.eingabe.EU_Klasse <= 3 && !zeile.eu_aus_kmr)
        gruende.push_back("EU-Klasse " + std::to_string(zeile.eingabe.EU_Klasse));
    const KMR_Einstufung& einstufung = zeile.kmr_einstufung;
    if (einstufung.krebs != KMR_Einstufung::Keine)
        gruende.emplace_back(einstufung.Krebs_Text());
    for (const std::array<char, 4>& teil : {einstufung.mutagen, einstufung.reprotoxisch})
        if (teil[0] != 0)
            gruende.emplace_back(teil.data());
    if (einstufung.ohne_kategorie)
        gruende.emplace_back("KMR laut Verzeichnis, ohne Kategorie");
    if (!zeile.r_aus_h)
        for (const int index : zeile.eingabe.R_Liste)
            if (KMR_Satz(index)) {
                std::string code(R_Saetze[index].Name);
                std::erase(code, ' ');
                gruende.push_back(code);
            }
    for (const int index : zeile.h.saetze)
        if (KMR_H_Satz(index))
            gruende.emplace_back(H_Saetze[static_cast<std::size_t>(index)].Code);
    return gruende;
}
