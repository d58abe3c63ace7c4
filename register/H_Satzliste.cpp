/*
 * Reads a field of H-statements into indices of the table H_Saetze, and derives from these the
 * R-phrases to rate and the sentences that explain them. H_Saetze_Lesen cuts the field into items;
 * Leser takes each apart with Zerlegen, looks it up through Verzeichnis and appends its index or a
 * message. Verzeichnis is an index over the table that the lookups and the derivation share.
 * R_Saetze_Ableiten and Ableitung_Begruenden use the indices they are given without a range check,
 * so these must come from H_Saetze_Lesen or H_Satz_Suchen.
 */
#include "register/H_Satzliste.h"

#include "catalogue/H_Saetze.h"
#include "evaluation/Leerraum.h"
#include "register/Felder.h"
#include "register/Kodierung.h"
#include "register/Meldungen.h"
#include "register/R_Satzliste.h"

#include <algorithm>
#include <array>
#include <cstdint>

namespace {

// A statement's number and whether it is a supplemental one (EUH), as one
// key: 0..999 for H, 1000..1999 for EUH.
constexpr int Schluesselzahl = 2000;

struct Teile {
    int schluessel = -1;
    std::string_view zusatz; // the letters behind the number
};

// "H350i" → H, 350, "i"; "euh066" → EUH, 66; `ohne_h`: digits alone are an H
// statement's (the hyphen form writes the H once for all).
Teile Zerlegen(std::string_view code, bool ohne_h)
{
    // "EUH066" gives 1066, "h350I" gives 350 with "I". Blanks are not skipped, so callers take
    // them out first. Whatever follows the third digit, even a fourth digit, becomes the suffix.
    int basis = 0;
    if (code.size() >= 3 && Klein(code[0]) == 'e' && Klein(code[1]) == 'u' && Klein(code[2]) == 'h') {
        basis = 1000;
        code.remove_prefix(3);
    } else if (!code.empty() && Klein(code[0]) == 'h') {
        code.remove_prefix(1);
    } else if (!ohne_h) {
        return {};
    }
    if (code.size() < 3 || !Ziffer(code[0]) || !Ziffer(code[1]) || !Ziffer(code[2]))
        return {};
    return {basis + (code[0] - '0') * 100 + (code[1] - '0') * 10 + (code[2] - '0'), code.substr(3)};
}

// The letters behind the number: as written where they tell "may" from
// "suspected" (F, D, f, d); else case does not count ("H350I").
bool Zusatz_Passt(std::string_view eintrag, std::string_view geschrieben)
{
    if (eintrag == geschrieben)
        return true;
    // The table's entry decides which rule holds: "I" matches "i", but "fd" does not match "Fd".
    // std::equal also relies on the equal sizes, as it reads as many letters from both.
    if (eintrag.size() != geschrieben.size() || eintrag.find_first_of("FDfd") != std::string_view::npos)
        return false;
    return std::equal(eintrag.begin(), eintrag.end(), geschrieben.begin(),
                      [](char a, char b) { return Klein(a) == Klein(b); });
}

// The table's entries by their key: the first with that number (those with
// letters follow it), and each entry's R-phrases as catalogue indices.
struct Verzeichnis {
    std::array<std::int16_t, Schluesselzahl> erster{};
    std::array<Teile, H_Satz_Anzahl> teile{};
    std::array<std::array<int, 2>, H_Satz_Anzahl> r{};
    // H400 beside H410 is rated as the one R50/53 of H410.
    int h400 = -1;
    int h410 = -1;

    Verzeichnis()
    {
        erster.fill(-1);
        // Each code of the table must parse with its H or EUH, because its key is used as an index
        // at once. Entries of one number must stand together: `erster` keeps only the first, and
        // Suchen walks on from there.
        for (std::size_t i = 0; i < H_Satz_Anzahl; ++i) {
            teile[i] = Zerlegen(H_Saetze[i].Code, false);
            if (erster[static_cast<std::size_t>(teile[i].schluessel)] < 0)
                erster[static_cast<std::size_t>(teile[i].schluessel)] = static_cast<std::int16_t>(i);
            // 0 stands for no phrase, be it an empty slot or one that R_Satz_Suchen does not find;
            // R_Saetze_Ableiten skips it.
            for (std::size_t j = 0; j < 2; ++j)
                r[i][j] = H_Saetze[i].R[j].empty() ? 0 : R_Satz_Suchen(H_Saetze[i].R[j]).value_or(0);
            if (H_Saetze[i].Code == "H400")
                h400 = static_cast<int>(i);
            if (H_Saetze[i].Code == "H410")
                h410 = static_cast<int>(i);
        }
    }

    std::optional<int> Suchen(const Teile& gesucht) const
    {
        if (gesucht.schluessel < 0)
            return std::nullopt;
        // A number without an entry has -1 here: max turns the start into 0, but the loop's test
        // of `von` keeps it from running. Otherwise the walk tries each entry of that number until
        // the letters fit.
        const int von = erster[static_cast<std::size_t>(gesucht.schluessel)];
        for (int i = std::max(von, 0); von >= 0 && static_cast<std::size_t>(i) < H_Satz_Anzahl; ++i) {
            const Teile& eintrag = teile[static_cast<std::size_t>(i)];
            if (eintrag.schluessel != gesucht.schluessel)
                break;
            if (Zusatz_Passt(eintrag.zusatz, gesucht.zusatz))
                return i;
        }
        return std::nullopt;
    }
};

const Verzeichnis& Eintraege()
{
    // Built at the first call, and once even if several threads arrive together, as C++ guarantees
    // for a local static; afterwards it is only read.
    static const Verzeichnis verzeichnis;
    return verzeichnis;
}

constexpr bool Trennt_Codes(char c)
{
    // The hyphen does not separate here because Leser::Eintrag needs it to carry the H or EUH
    // over. Line breaks separate even behind an H, since H_Saetze_Lesen asks this before it looks
    // at blanks.
    return c == ',' || c == '+' || c == ';' || c == '/' || c == '\n' || c == '\r';
}

// A code of at most this many characters is read; a longer item is none.
constexpr std::size_t Eintrag_Max = 32;

class Leser {
public:
    Leser(std::vector<int>& liste, std::string& meldung) : liste_(liste), meldung_(meldung) {}

    // One item without its blanks: a code, or codes in the hyphen form;
    // digits alone are an H statement's.
    bool Eintrag(std::string_view eintrag)
    {
        if (eintrag.find('-') == std::string_view::npos)
            return Aufnehmen(eintrag, Zerlegen(eintrag, true));
        // "H300-310-330", "EUH 014-029": the numbers after one H or EUH.
        bool gut = true;
        int basis = 0;
        // In "EUH014-029" the first part gives 1014 and sets `basis` to 1000, the second gives 29
        // and becomes 1029. A part with its own letter, as in "EUH014-H300", keeps its key. The <=
        // lets a closing hyphen yield an empty last part, which Aufnehmen refuses.
        for (std::size_t von = 0; von <= eintrag.size();) {
            const std::size_t strich = std::min(eintrag.find('-', von), eintrag.size());
            const std::string_view teil = eintrag.substr(von, strich - von);
            Teile teile = Zerlegen(teil, true);
            if (von == 0)
                basis = teile.schluessel >= 1000 ? 1000 : 0;
            else if (!teil.empty() && Ziffer(teil.front()) && teile.schluessel >= 0)
                teile.schluessel += basis;
            // Aufnehmen stands left of && so that later parts are still read, and complained of,
            // after a failure.
            gut = Aufnehmen(eintrag, teile) && gut;
            von = strich + 1;
        }
        return gut;
    }

private:
    bool Aufnehmen(std::string_view geschrieben, const Teile& teile)
    {
        const std::optional<int> index = Eintraege().Suchen(teile);
        if (!index) {
            Meldung_Anhaengen(meldung_, "Unbekannter H-Satz: " + Zitiert(geschrieben));
            return false;
        }
        // Compared by table index, so "H350" and "h 350" are the same statement.
        if (std::find(liste_.begin(), liste_.end(), *index) != liste_.end()) {
            Meldung_Anhaengen(meldung_, "H-Satz doppelt: " + Zitiert(geschrieben));
            return false;
        }
        liste_.push_back(*index);
        return true;
    }

    std::vector<int>& liste_;
    std::string& meldung_;
};

// A blank belongs to the code where it follows its H ("H 350", "EUH 066") or
// stands next to a hyphen; elsewhere it separates.
bool Blank_Im_Code(std::string_view feld, std::size_t i, char vorher)
{
    // In "H300 - 310" the first blank has a hyphen after it and the second one before it, so the
    // item stays "H300-310"; in "H300 H310" neither holds and the blank separates.
    while (i < feld.size() && Ist_Leerraum(feld[i]))
        ++i;
    const char nachher = i < feld.size() ? feld[i] : '\0';
    return Klein(vorher) == 'h' || vorher == '-' || nachher == '-';
}

std::string R_Liste(const TH_Satz& satz)
{
    std::string liste;
    for (const std::string_view r : satz.R)
        if (!r.empty())
            liste += (liste.empty() ? "" : ", ") + std::string(r);
    return liste;
}

} // namespace

Versuch<void> H_Saetze_Lesen(std::string_view feld, std::vector<int>& liste)
{
    liste.clear();
    if (Ohne_Angabe(feld))
        return {};
    std::string meldung;
    Leser leser(liste, meldung);
    bool gut = true;
    std::array<char, Eintrag_Max> eintrag{};
    std::size_t laenge = 0;
    bool zu_lang = false;
    // Closes the item collected so far and starts afresh. With no characters collected it adds
    // nothing, so neighbouring separators make no empty item.
    const auto ende = [&] {
        if (laenge > 0 || zu_lang) {
            const std::string_view text(eintrag.data(), laenge);
            if (zu_lang) {
                Meldung_Anhaengen(meldung, "Unbekannter H-Satz: " + Zitiert(text));
                gut = false;
            } else {
                gut = leser.Eintrag(text) && gut;
            }
        }
        laenge = 0;
        zu_lang = false;
    };
    for (std::size_t i = 0; i < feld.size(); ++i) {
        const char c = feld[i];
        if (Trennt_Codes(c)) {
            ende();
        } else if (Ist_Leerraum(c)) {
            if (laenge > 0 && !Blank_Im_Code(feld, i, eintrag[laenge - 1]))
                ende();
        } else if (laenge < Eintrag_Max) {
            eintrag[laenge++] = c;
        } else {
            zu_lang = true;
        }
    }
    ende();
    // On a failure `liste` still holds the statements that were good; the result tells, not the
    // list.
    if (!gut)
        return Fehlschlag{meldung};
    return {};
}

std::optional<int> H_Satz_Suchen(std::string_view code)
{
    std::string ohne;
    for (const char c : code)
        if (!Ist_Leerraum(c))
            ohne += c;
    // An H or EUH is required: "350" alone counts in a field but finds nothing here. `ohne` must
    // live through the lookup, as the suffix is a view of it.
    return Eintraege().Suchen(Zerlegen(ohne, false));
}

void R_Saetze_Ableiten(std::span<const int> h, std::vector<int>& r)
{
    const Verzeichnis& eintraege = Eintraege();
    r.clear();
    // Settled before the loop, so that H400 is left out whichever of the two comes first.
    const bool mit_h410 = std::find(h.begin(), h.end(), eintraege.h410) != h.end();
    for (const int i : h) {
        if (mit_h410 && i == eintraege.h400)
            continue;
        for (const int index : eintraege.r[static_cast<std::size_t>(i)])
            if (index != 0 && std::find(r.begin(), r.end(), index) == r.end())
                r.push_back(index);
    }
}

std::vector<std::string> Ableitung_Begruenden(std::span<const int> h)
{
    const bool mit_h410 = std::find(h.begin(), h.end(), Eintraege().h410) != h.end();
    std::vector<std::string> saetze;
    for (const int i : h) {
        const TH_Satz& satz = H_Saetze[static_cast<std::size_t>(i)];
        const std::string code(satz.Code);
        // Has to match the rule in R_Saetze_Ableiten, which skips H400 in the same case; otherwise
        // the sentence would name phrases that were not added for it.
        if (mit_h410 && satz.Code == "H400") {
            saetze.push_back(code + ": mit H410 zusammen R50/53 (CLP Anhang VII)");
            continue;
        }
        switch (satz.Beziehung) {
        case Entsprechung::Keine: saetze.push_back(code + ": keine R-Entsprechung, nicht bewertet"); break;
        case Entsprechung::Eine:
            saetze.push_back(code + " → " + R_Liste(satz) +
                             (satz.Grundlage == "A2" ? " (gleicher Wortlaut, CLP Anhang II)" : " (CLP Anhang VII)"));
            break;
        case Entsprechung::Mehrere:
            saetze.push_back(code + " → " + R_Liste(satz) + " (CLP Anhang VII, ungünstigste Entsprechung)");
            break;
        case Entsprechung::Sinngemaess:
            saetze.push_back(code + " → " + R_Liste(satz) + " (sinngemäß; CLP Anhang VII übersetzt ihn nicht)");
            break;
        }
    }
    return saetze;
}

bool KMR_H_Satz(int index)
{
    // Unlike the functions above, this one takes any index and answers false outside the table.
    if (index < 0 || static_cast<std::size_t>(index) >= H_Satz_Anzahl)
        return false;
    const std::string_view code = H_Saetze[static_cast<std::size_t>(index)].Code;
    // Prefixes cover the letters, so "H360Fd" matches "H360"; EUH codes begin with E and match
    // none.
    for (const std::string_view kmr : {"H340", "H341", "H350", "H351", "H360", "H361"})
        if (code.starts_with(kmr))
            return true;
    return false;
}
