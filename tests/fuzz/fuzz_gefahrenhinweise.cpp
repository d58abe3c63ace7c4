// Text pasted from a safety data sheet into the calculator: whatever the
// bytes, the reading ends, every phrase it gives is one of the catalogue's
// and stands once, and every statement's step names only such phrases.

#include "catalogue/Data_Unit.h"
#include "register/Gefahrenhinweise.h"

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <string_view>
#include <vector>

namespace {

void Pruefen(const std::vector<int>& liste, bool einmal)
{
    for (std::size_t i = 0; i < liste.size(); ++i) {
        if (liste[i] < 1 || liste[i] > R_Satz_Anzahl)
            std::abort();
        if (einmal &&
            std::find(liste.begin() + static_cast<std::ptrdiff_t>(i) + 1, liste.end(), liste[i]) != liste.end())
            std::abort();
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* daten, std::size_t groesse)
{
    const Gefahrenhinweise gelesen =
        Gefahrenhinweise_Lesen(std::string_view(reinterpret_cast<const char*>(daten), groesse));
    Pruefen(gelesen.r_saetze, true);
    for (const Ableitungsschritt& schritt : gelesen.ableitung) {
        Pruefen(schritt.r, false);
        for (const int r : schritt.r)
            if (std::find(gelesen.r_saetze.begin(), gelesen.r_saetze.end(), r) == gelesen.r_saetze.end())
                std::abort();
    }
    return 0;
}
