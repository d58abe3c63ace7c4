/*
 * Cuts the code of an H-statement into a number key, the letters behind it and the rest, and finds
 * its catalogue entry by that key. One table, built on the first call of H_Eintraege and constant
 * afterwards, keeps the cut-up catalogue codes beside what is derived from them. A search jumps to
 * the first entry with the key and walks on while the key stays the same, so entries that share a
 * number must stand side by side in H_Saetze.
 */
#include "register/H_Verzeichnis.h"

#include "register/Kodierung.h"
#include "register/R_Satzliste.h"

#include <algorithm>

namespace {

bool Buchstabe(char c)
{
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z');
}

// The letters behind the number: as written where they tell "may" from
// "suspected" (F, D, f, d); else case does not count ("H350I").
bool Zusatz_Passt(std::string_view eintrag, std::string_view geschrieben)
{
    if (eintrag == geschrieben)
        return true;
    // An entry with one of these letters matches only as written, so "H360f" does not find H360F,
    // while "H350I" goes on to find H350i.
    if (eintrag.size() != geschrieben.size() || eintrag.find_first_of("FDfd") != std::string_view::npos)
        return false;
    return std::equal(eintrag.begin(), eintrag.end(), geschrieben.begin(),
                      [](char a, char b) { return Klein(a) == Klein(b); });
}

} // namespace

H_Teile H_Zerlegen(std::string_view code, bool ohne_h)
{
    int basis = 0;
    if (code.size() >= 3 && Klein(code[0]) == 'e' && Klein(code[1]) == 'u' && Klein(code[2]) == 'h') {
        // EUH066 becomes 1066 and cannot collide with an H number, which is at most 999.
        basis = 1000;
        code.remove_prefix(3);
    } else if (!code.empty() && Klein(code[0]) == 'h') {
        code.remove_prefix(1);
    } else if (!ohne_h) {
        return {};
    }
    if (code.size() < 3 || !Ziffer(code[0]) || !Ziffer(code[1]) || !Ziffer(code[2]))
        return {};
    std::size_t ende = 3;
    while (ende < code.size() && Buchstabe(code[ende]))
        ++ende;
    // A fourth digit is caught here too: "H3501" has no letters to pass.
    if (ende < code.size() && Ziffer(code[ende]))
        return {};
    // Both views point into the caller's text and must not outlive it.
    return {basis + (code[0] - '0') * 100 + (code[1] - '0') * 10 + (code[2] - '0'), code.substr(3, ende - 3),
            code.substr(ende)};
}

H_Verzeichnis::H_Verzeichnis()
{
    // 0 is a valid index, so -1 marks a key without an entry.
    erster.fill(-1);
    for (std::size_t i = 0; i < H_Satz_Anzahl; ++i) {
        const TH_Satz& satz = H_Saetze[i];
        teile[i] = H_Zerlegen(satz.Code, false);
        if (erster[static_cast<std::size_t>(teile[i].schluessel)] < 0)
            erster[static_cast<std::size_t>(teile[i].schluessel)] = static_cast<std::int16_t>(i);
        // 0 means no phrase: the R-phrases count from 1.
        for (std::size_t j = 0; j < 2; ++j)
            r[i][j] = satz.R[j].empty() ? 0 : R_Satz_Suchen(satz.R[j]).value_or(0);
        if (satz.Code == "H400")
            h400 = static_cast<int>(i);
        if (satz.Code == "H410")
            h410 = static_cast<int>(i);
        for (const std::string_view code : {"H300", "H310", "H330"})
            if (satz.Code == code)
                akut[i] = Akut_Toxisch_1_2;
        for (const std::string_view code : {"H301", "H311", "H331"})
            if (satz.Code == code)
                akut[i] = Akut_Toxisch_3;
        for (const std::string_view code : {"H340", "H341", "H350", "H351", "H360", "H361"})
            kmr[i] = kmr[i] || satz.Code.starts_with(code);
        // The rows of one statement must be adjacent in H_Kategorien. Without a row, von and bis
        // both end at H_Kategorie_Anzahl, an empty range.
        std::size_t von = 0;
        while (von < H_Kategorie_Anzahl && H_Kategorien[von].H != satz.Code)
            ++von;
        std::size_t bis = von;
        while (bis < H_Kategorie_Anzahl && H_Kategorien[bis].H == satz.Code)
            ++bis;
        kategorien[i] = {static_cast<std::uint8_t>(von), static_cast<std::uint8_t>(bis)};
    }
    for (std::size_t k = 0; k < H_Kategorie_Anzahl; ++k)
        kategorie_r[k] = R_Satz_Suchen(H_Kategorien[k].R).value_or(0);
}

std::optional<int> H_Verzeichnis::Suchen(const H_Teile& gesucht) const
{
    if (gesucht.schluessel < 0)
        return std::nullopt;
    const int von = erster[static_cast<std::size_t>(gesucht.schluessel)];
    // With von at -1 the loop does not run; max only keeps the start index valid.
    for (int i = std::max(von, 0); von >= 0 && static_cast<std::size_t>(i) < H_Satz_Anzahl; ++i) {
        const H_Teile& eintrag = teile[static_cast<std::size_t>(i)];
        if (eintrag.schluessel != gesucht.schluessel)
            break;
        if (Zusatz_Passt(eintrag.zusatz, gesucht.zusatz))
            return i;
    }
    return std::nullopt;
}

const H_Verzeichnis& H_Eintraege()
{
    static const H_Verzeichnis verzeichnis;
    return verzeichnis;
}
