#include "register/Spalten.h"

#include "register/Kodierung.h"

#include <array>

namespace {

enum class Art { Sonstige, MAK, AGW, Grenzwert_in_ppm, EU, WGK, R_Saetze, H_Saetze };

bool Eines_Von(std::string_view schluessel, std::initializer_list<std::string_view> namen)
{
    for (const std::string_view name : namen)
        if (schluessel == name)
            return true;
    return false;
}

// "mak", "mak-wert", "mak[mg/m³]", "agw (mg/m3)", …
Art Grenzwertspalte(std::string_view s)
{
    Art art = Art::Sonstige;
    if (s.rfind("mak", 0) == 0)
        art = Art::MAK;
    else if (s.rfind("agw", 0) == 0)
        art = Art::AGW;
    else
        return Art::Sonstige;
    s.remove_prefix(3);
    if (s.rfind("-wert", 0) == 0)
        s.remove_prefix(5);
    else if (s.rfind("wert", 0) == 0)
        s.remove_prefix(4);
    if (s.find("ppm") != std::string_view::npos || s.find("ml/m") != std::string_view::npos)
        return Art::Grenzwert_in_ppm;
    if (Eines_Von(s, {"", "[mg/m³]", "[mg/m3]", "(mg/m³)", "(mg/m3)", "mg/m³", "mg/m3", "inmg/m³", "inmg/m3"}))
        return art;
    return Art::Sonstige;
}

Art Spaltenart_Von(std::string_view name)
{
    const std::string s = Schluessel(name);
    if (const Art grenzwert = Grenzwertspalte(s); grenzwert != Art::Sonstige)
        return grenzwert;
    if (Eines_Von(s, {"eu", "eu-klasse", "eu-kanzerogenität"}))
        return Art::EU;
    if (Eines_Von(s, {"wgk", "wassergefährdungsklasse"}))
        return Art::WGK;
    if (Eines_Von(s, {"r-sätze", "r-saetze", "r-satz"}))
        return Art::R_Saetze;
    if (Eines_Von(s, {"h-sätze", "h-saetze", "h-satz", "gefahrenhinweise"}))
        return Art::H_Saetze;
    return Art::Sonstige;
}

// A name as it stands, or as it was before a program read its UTF-8 as
// Windows-1252 ("R-SÃ¤tze" for "R-Sätze").
Art Spaltenart(std::string_view name)
{
    const Art art = Spaltenart_Von(name);
    if (art != Art::Sonstige)
        return art;
    const std::optional<std::string> vorher = Zweifach_Kodiert(name);
    return vorher ? Spaltenart_Von(*vorher) : art;
}

} // namespace

Versuch<Spalten> Spalten_Finden(std::span<const std::string_view> kopf)
{
    std::optional<std::size_t> mak, agw, eu, wgk, r_saetze, h_saetze;
    bool ppm = false;
    std::optional<std::string> doppelt;
    for (std::size_t i = 0; i < kopf.size(); ++i) {
        // Two columns of one meaning leave open which one counts.
        const auto erste = [&, i](std::optional<std::size_t>& spalte, std::string_view was) {
            if (!spalte)
                spalte = i;
            else if (!doppelt)
                doppelt = "Die Kopfzeile hat zwei Spalten für " + std::string(was) + ": „" +
                          std::string(kopf[*spalte]) + "“ und „" + std::string(kopf[i]) +
                          "“; bitte eine davon umbenennen";
        };
        switch (Spaltenart(kopf[i])) {
        case Art::MAK: erste(mak, "MAK"); break;
        case Art::AGW: erste(agw, "AGW"); break;
        case Art::Grenzwert_in_ppm: ppm = true; break;
        case Art::EU: erste(eu, "EU"); break;
        case Art::WGK: erste(wgk, "WGK"); break;
        case Art::R_Saetze: erste(r_saetze, "R-Sätze"); break;
        case Art::H_Saetze: erste(h_saetze, "H-Sätze"); break;
        case Art::Sonstige: break;
        }
    }
    if (doppelt)
        return Fehlschlag{*doppelt};
    if (!mak)
        mak = agw;
    if (mak && eu && wgk && r_saetze)
        return Spalten{*mak, *eu, *wgk, *r_saetze};

    std::string meldung = "Die Kopfzeile hat keine Spalte ";
    bool erste = true;
    const std::array<std::pair<bool, std::string_view>, 4> gesucht = {{{mak.has_value(), "MAK"},
                                                                       {eu.has_value(), "EU"},
                                                                       {wgk.has_value(), "WGK"},
                                                                       {r_saetze.has_value(), "R-Sätze"}}};
    for (const auto& [gefunden, name] : gesucht) {
        if (gefunden)
            continue;
        meldung += erste ? "" : ", ";
        meldung += name;
        erste = false;
    }
    if (!mak && ppm)
        meldung +=
            ". Der MAK-Wert steht nur in ppm oder ml/m³; das Verfahren braucht ihn in mg/m³, und umrechnen geht "
            "nur mit der Molmasse des Stoffs";
    if (!r_saetze && h_saetze)
        meldung +=
            ". Das Verzeichnis hat H-Sätze (CLP) statt R-Sätzen: Das QBW-Verfahren bewertet die R-Sätze der "
            "Richtlinie 67/548/EWG. Bitte die R-Sätze aus der früheren Einstufung jedes Stoffs ergänzen; aus "
            "den H-Sätzen lassen sie sich nicht eindeutig ableiten";
    return Fehlschlag{meldung};
}
