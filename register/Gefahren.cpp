#include "register/Gefahren.h"

#include "catalogue/Data_Unit.h"
#include "register/H_Verzeichnis.h"
#include "register/Kodierung.h"

#include <algorithm>
#include <array>
#include <string>

namespace {

// The numbers of an R-phrase's code: "R39/23/24/25" is 39, 23, 24, 25.
std::vector<int> Nummern(std::string_view code)
{
    std::vector<int> nummern;
    int zahl = -1;
    for (const char c : code) {
        if (Ziffer(c)) {
            zahl = (zahl < 0 ? 0 : zahl * 10) + (c - '0');
        } else if (zahl >= 0) {
            nummern.push_back(zahl);
            zahl = -1;
        }
    }
    if (zahl >= 0)
        nummern.push_back(zahl);
    return nummern;
}

// A statement an R-phrase leads to, by a row of Annex VII or of the table
// of categories.
struct Herkunft {
    std::vector<int> nummern;
    Gefahr gefahr;
};

// Every R-phrase the tables name, with the statement it leads to; where a
// phrase leads to several, the first listed counts: the categories' rows,
// then the table's rows of one Annex VII row, of several, of a like
// meaning.
std::vector<Herkunft> Herkuenfte()
{
    std::vector<Herkunft> herkuenfte;
    const H_Verzeichnis& eintraege = H_Eintraege();
    for (const TH_Kategorie& kategorie : H_Kategorien) {
        const int h = *eintraege.Suchen(H_Zerlegen(kategorie.H, false));
        herkuenfte.push_back(
            {Nummern(kategorie.R),
             {h, kategorie.Art == Kategoriebedingung::Merkmal ? kategorie.Bedingung
                                                              : H_Saetze[static_cast<std::size_t>(h)].Klasse}});
    }
    for (const Entsprechung art : {Entsprechung::Eine, Entsprechung::Mehrere, Entsprechung::Sinngemaess})
        for (std::size_t i = 0; i < H_Satz_Anzahl; ++i)
            if (H_Saetze[i].Beziehung == art)
                for (const std::string_view r : H_Saetze[i].R)
                    if (!r.empty())
                        herkuenfte.push_back({Nummern(r), {static_cast<int>(i), H_Saetze[i].Klasse}});
    return herkuenfte;
}

// The statements an R-phrase's numbers lead to. A combination of routes
// ("R48/23") leads where a row with those routes and more does ("R48/23/24/25"
// → H372); R40 with routes is the old number of R68 with routes; any other
// combination ("R36/38") is its single phrases.
void Gefahren_Von(std::vector<int> nummern, const std::vector<Herkunft>& herkuenfte, std::vector<Gefahr>& gefahren)
{
    for (const Herkunft& herkunft : herkuenfte)
        if (herkunft.nummern == nummern) {
            gefahren.push_back(herkunft.gefahr);
            return;
        }
    if (nummern.size() < 2)
        return;
    if (nummern.front() == 40)
        nummern.front() = 68;
    const Herkunft* engste = nullptr;
    for (const Herkunft& herkunft : herkuenfte) {
        const std::vector<int>& n = herkunft.nummern;
        if (n.size() < 2 || n.front() != nummern.front() ||
            !std::all_of(nummern.begin() + 1, nummern.end(),
                         [&n](int weg) { return std::find(n.begin() + 1, n.end(), weg) != n.end(); }))
            continue;
        if (!engste || n.size() < engste->nummern.size())
            engste = &herkunft;
    }
    if (engste) {
        gefahren.push_back(engste->gefahr);
        return;
    }
    for (const int nummer : nummern)
        Gefahren_Von({nummer}, herkuenfte, gefahren);
}

// For each catalogue entry, the hazards its phrase stands for.
const std::array<std::vector<Gefahr>, TR_Saetze::Slots + 1>& R_Gefahren()
{
    static const auto tabelle = [] {
        std::array<std::vector<Gefahr>, TR_Saetze::Slots + 1> t;
        const std::vector<Herkunft> herkuenfte = Herkuenfte();
        for (int i = 1; i <= R_Satz_Anzahl; ++i)
            Gefahren_Von(Nummern(R_Saetze[i].Name), herkuenfte, t[static_cast<std::size_t>(i)]);
        return t;
    }();
    return tabelle;
}

void Aufnehmen(std::vector<Gefahr>& gefahren, const Gefahr& gefahr)
{
    if (std::none_of(gefahren.begin(), gefahren.end(), [&](const Gefahr& g) { return g.h == gefahr.h; }))
        gefahren.push_back(gefahr);
}

// Whether a statement's category is known: one of its categories' rows.
bool Kategorie_Bekannt(const Gefahr& gefahr)
{
    return gefahr.kategorie != H_Saetze[static_cast<std::size_t>(gefahr.h)].Klasse;
}

} // namespace

std::string Gefahr::Text() const
{
    return std::string(H_Saetze[static_cast<std::size_t>(h)].Code) + " (" + std::string(kategorie) + ")";
}

std::vector<Gefahr> Gefahren(const Zeilenergebnis& zeile)
{
    std::vector<Gefahr> gefahren;
    if (!zeile.h.saetze.empty()) {
        for (const int h : zeile.h.saetze) {
            Gefahr gefahr{h, H_Saetze[static_cast<std::size_t>(h)].Klasse};
            // A category given with the statement names it.
            const auto [von, bis] = H_Eintraege().kategorien[static_cast<std::size_t>(h)];
            for (std::size_t k = von; k < bis; ++k)
                if (H_Kategorien[k].Art == Kategoriebedingung::Merkmal &&
                    (zeile.h.merkmale & H_Kategorien[k].merkmal)) {
                    gefahr.kategorie = H_Kategorien[k].Bedingung;
                    break;
                }
            Aufnehmen(gefahren, gefahr);
        }
        return gefahren;
    }
    for (const int r : zeile.eingabe.R_Liste)
        for (const Gefahr& gefahr : R_Gefahren()[static_cast<std::size_t>(r)])
            Aufnehmen(gefahren, gefahr);
    return gefahren;
}

std::vector<Gefahr> Neue_Gefahren(const std::vector<Gefahr>& bezug, const std::vector<Gefahr>& kandidat)
{
    std::vector<Gefahr> neu;
    for (const Gefahr& gefahr : kandidat) {
        const auto gleich = std::find_if(bezug.begin(), bezug.end(), [&](const Gefahr& g) { return g.h == gefahr.h; });
        if (gleich == bezug.end() ||
            (Kategorie_Bekannt(*gleich) && Kategorie_Bekannt(gefahr) && gleich->kategorie != gefahr.kategorie))
            neu.push_back(gefahr);
    }
    return neu;
}
