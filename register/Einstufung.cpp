#include "register/Einstufung.h"

#include "catalogue/H_Kategorien.h"
#include "register/Kodierung.h"

#include <algorithm>
#include <array>

namespace {

bool Buchstabe(char c)
{
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z');
}

// Words of a text of classes, as they are looked at: ASCII letters in lower
// case, digits, and any byte of another script; every other byte parts
// them.
template <class Wort> void Woerter(std::string_view text, Wort&& wort)
{
    std::array<char, 16> puffer{};
    std::size_t laenge = 0;
    bool zu_lang = false;
    const auto ende = [&] {
        if (laenge > 0 && !zu_lang)
            wort(std::string_view(puffer.data(), laenge));
        laenge = 0;
        zu_lang = false;
    };
    for (const char c : text) {
        if (Buchstabe(c) || Ziffer(c) || static_cast<unsigned char>(c) >= 0x80) {
            if (laenge < puffer.size())
                puffer[laenge++] = Klein(c);
            else
                zu_lang = true;
        } else {
            ende();
        }
    }
    ende();
}

} // namespace

std::uint8_t Einstufung_Lesen(std::string_view text, bool nackt)
{
    if (std::none_of(text.begin(), text.end(), Ziffer))
        return 0;
    enum class Klasse { Keine, Haut, Akut, Andere };
    Klasse klasse = Klasse::Keine;
    std::uint8_t merkmale = 0;
    Woerter(text, [&](std::string_view wort) {
        if (wort == "skin" || wort == "hautätz" || wort == "hautätzend") {
            klasse = Klasse::Haut;
        } else if (wort == "acute" || wort == "akute" || wort == "akut") {
            klasse = Klasse::Akut;
        } else if (wort == "corr" || wort == "tox" || wort == "cat" || wort == "kat" || wort == "kategorie") {
            // part of a class's name
        } else if (Ziffer(wort.front())) {
            if ((klasse == Klasse::Haut || (klasse == Klasse::Keine && nackt)) && wort.size() == 2 && wort[0] == '1' &&
                wort[1] >= 'a' && wort[1] <= 'c')
                merkmale |= static_cast<std::uint8_t>(Hautaetzend_1A << (wort[1] - 'a'));
            else if (klasse == Klasse::Akut && (wort == "1" || wort == "2"))
                merkmale |= Akut_Toxisch_1_2;
            else if (klasse == Klasse::Akut && wort == "3")
                merkmale |= Akut_Toxisch_3;
        } else if (wort.size() >= 3) {
            // Another class (Carc., Eye Dam., STOT SE …) owns the
            // categories behind it; the words of a statement's wording own
            // none.
            for (const std::string_view andere :
                 {"carc",    "muta", "repr", "lact", "eye", "dam", "irrit", "resp", "sens", "stot", "asp",   "aquatic",
                  "chronic", "flam", "liq",  "sol",  "gas", "ox",  "expl",  "met",  "self", "pyr",  "ozone", "aerosol"})
                if (wort == andere)
                    klasse = Klasse::Andere;
        }
    });
    return merkmale;
}
