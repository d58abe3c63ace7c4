/*
 * Links catalogue indices to positions in a growing store of reasons, so that Gruende() can leave
 * out those no listed phrase points to any more.
 */
#include "ui/Herkunft.h"

#include <algorithm>

void R_Herkunft::Eingefuegt(const Gefahrenhinweise& gelesen)
{
    for (const Ableitungsschritt& schritt : gelesen.ableitung) {
        const std::size_t grund = gruende_.size();
        gruende_.push_back(schritt.grund);
        for (const int index : schritt.r.empty() ? gelesen.r_saetze : schritt.r)
            von_[index].push_back(grund);
    }
}

void R_Herkunft::Entfernt(int index)
{
    // Only the links go: erasing from gruende_ would shift the positions that von_ holds for other
    // phrases.
    von_.erase(index);
}

void R_Herkunft::Leeren()
{
    gruende_.clear();
    von_.clear();
}

std::vector<std::string> R_Herkunft::Gruende() const
{
    std::vector<bool> gilt(gruende_.size());
    for (const auto& [index, gruende] : von_)
        for (const std::size_t grund : gruende)
            gilt[grund] = true;
    std::vector<std::string> gruende;
    for (std::size_t grund = 0; grund < gruende_.size(); ++grund)
        if (gilt[grund] && std::find(gruende.begin(), gruende.end(), gruende_[grund]) == gruende.end())
            gruende.push_back(gruende_[grund]);
    return gruende;
}
