#include "register/Meldungen.h"

namespace {

// A control character would cut a message where it goes out (a NUL ends a C
// string) or break its line: it is shown as C writes it. A tab stays.
void Sichtbar_Anhaengen(std::string& ziel, std::string_view text)
{
    constexpr std::string_view Hex = "0123456789abcdef";
    for (const char c : text) {
        const auto byte = static_cast<unsigned char>(c);
        if (byte >= 0x20 || c == '\t')
            ziel += c;
        else if (c == '\0')
            ziel += "\\0";
        else if (c == '\n')
            ziel += "\\n";
        else if (c == '\r')
            ziel += "\\r";
        else
            ziel += {'\\', 'x', Hex[byte >> 4], Hex[byte & 0xF]};
    }
}

} // namespace

std::string Zitiert(std::string_view text)
{
    // A message names what it found; a field of a megabyte it only begins.
    constexpr std::size_t Hoechstens = 200;
    std::string zitat = "'";
    if (text.size() <= Hoechstens) {
        Sichtbar_Anhaengen(zitat, text);
    } else {
        std::size_t ende = Hoechstens;
        while (ende > 0 && (static_cast<unsigned char>(text[ende]) & 0xC0) == 0x80)
            --ende; // not inside a character
        Sichtbar_Anhaengen(zitat, text.substr(0, ende));
        zitat += "…";
    }
    zitat += '\'';
    return zitat;
}

void Meldung_Anhaengen(std::string& meldung, std::string_view teil)
{
    // A row of a thousand faults is told by its first ones.
    constexpr std::size_t Hoechstens = 2000;
    constexpr std::string_view Weitere = "; …";
    // The length is tested before adding, so the last part may run past the limit; the mark is
    // added once.
    if (meldung.size() >= Hoechstens) {
        if (!meldung.ends_with(Weitere))
            meldung += Weitere;
        return;
    }
    if (!meldung.empty())
        meldung += "; ";
    meldung += teil;
}

std::string Spaltenname(std::size_t spalte)
{
    std::string name;
    // There is no zero digit, hence the s - 1: column 26 starts with s = 27, gives "A", then s = 1
    // gives "A" again, so "AA".
    for (std::size_t s = spalte + 1; s > 0; s = (s - 1) / 26)
        name.insert(name.begin(), static_cast<char>('A' + (s - 1) % 26));
    return name;
}

std::string Zellmeldung(std::size_t spalte, long zeile, std::string_view text)
{
    return "Zelle " + Spaltenname(spalte) + std::to_string(zeile) + " " + std::string(text);
}

void Zellmeldung_Entfernen(std::string& meldung, std::size_t spalte, long zeile)
{
    // The prefix ends in a blank, so B1 does not also match B12.
    const std::string anfang = Zellmeldung(spalte, zeile, "");
    std::string rest;
    std::string_view alle = meldung;
    while (!alle.empty()) {
        const std::size_t ende = alle.find("; ");
        const std::string_view teil = alle.substr(0, ende);
        if (teil.rfind(anfang, 0) != 0)
            Meldung_Anhaengen(rest, teil);
        alle = ende == std::string_view::npos ? std::string_view() : alle.substr(ende + 2);
    }
    meldung = rest;
}
