#include "register/H_Satzliste.h"

#include "evaluation/Leerraum.h"
#include "register/Einstufung.h"
#include "register/Felder.h"
#include "register/H_Verzeichnis.h"
#include "register/Kodierung.h"
#include "register/Meldungen.h"

#include <algorithm>
#include <array>

namespace {

constexpr bool Trennt_Codes(char c)
{
    // The hyphen does not separate here because Leser::Eintrag needs it to carry the H or EUH
    // over. Line breaks separate even behind an H, since H_Saetze_Lesen asks this before it looks
    // at blanks.
    return c == ',' || c == '+' || c == ';' || c == '/' || c == '\n' || c == '\r';
}

// A code of at most this many characters is read; a longer item is none.
constexpr std::size_t Eintrag_Max = 32;

bool Beginnt_Mit(std::string_view text, std::string_view anfang)
{
    return text.size() >= anfang.size() &&
           std::equal(anfang.begin(), anfang.end(), text.begin(), [](char a, char b) { return a == Klein(b); });
}

// What an item of a field is: a statement's code ("H225", "EUH066", "225"
// in the hyphen form), a precautionary statement's ("P210"), or a word.
enum class Art { H, Ziffern, P, Wort };

Art Art_Von(std::string_view eintrag)
{
    const auto ziffer_ab = [&](std::size_t i) { return eintrag.size() > i && Ziffer(eintrag[i]); };
    switch (Klein(eintrag.front())) {
    case 'h': return ziffer_ab(1) ? Art::H : Art::Wort;
    case 'e': return Beginnt_Mit(eintrag, "euh") && ziffer_ab(3) ? Art::H : Art::Wort;
    case 'p': return ziffer_ab(1) ? Art::P : Art::Wort;
    default: return ziffer_ab(0) && ziffer_ab(1) && ziffer_ab(2) ? Art::Ziffern : Art::Wort;
    }
}

class Leser {
public:
    // `vorher`: statements already in `angaben` from another field, which
    // count once.
    Leser(std::string_view feld, H_Angaben& angaben, std::size_t vorher)
        : feld_(feld), angaben_(angaben), vorher_(vorher)
    {
    }

    // One item of the field without its blanks, standing at [von, bis).
    void Nehmen(std::string_view eintrag, std::size_t von, std::size_t bis, bool zu_lang)
    {
        const Art art = Art_Von(eintrag);
        // "P301+310": digits right behind a P-statement are another one.
        if (art == Art::P || (art == Art::Ziffern && stand_ == Stand::Nach_P)) {
            Wortlaut_Schliessen(von);
            P_Aufnehmen(eintrag);
            stand_ = Stand::Nach_P;
            return;
        }
        // Digits alone are a code in a list of codes, and a number in a
        // statement's wording.
        if (art == Art::H || (art == Art::Ziffern && stand_ != Stand::Wortlaut)) {
            Wortlaut_Schliessen(von);
            if (zu_lang)
                Melden("Unbekannter H-Satz: " + Zitiert(eintrag));
            else
                Codes(eintrag);
            stand_ = Stand::Nach_Code;
            wortlaut_von_ = bis;
            return;
        }
        if (stand_ == Stand::Vor_Erstem) {
            Melden("Unbekannter H-Satz: " + Zitiert(eintrag));
            return;
        }
        stand_ = Stand::Wortlaut;
    }

    Versuch<void> Abschliessen()
    {
        Wortlaut_Schliessen(feld_.size());
        if (!meldung_.empty())
            return Fehlschlag{Fehlerart::Ungueltig, meldung_};
        return {};
    }

private:
    enum class Stand { Vor_Erstem, Nach_Code, Nach_P, Wortlaut };

    void Melden(std::string_view meldung) { Meldung_Anhaengen(meldung_, meldung); }

    // A code, or codes in the hyphen form: "H300-310-330", "EUH 014-029",
    // the numbers after one H or EUH.
    void Codes(std::string_view eintrag)
    {
        if (eintrag.find('-') == std::string_view::npos) {
            Aufnehmen(eintrag, H_Zerlegen(eintrag, true));
            return;
        }
        int basis = 0;
        for (std::size_t von = 0; von <= eintrag.size();) {
            const std::size_t strich = std::min(eintrag.find('-', von), eintrag.size());
            const std::string_view teil = eintrag.substr(von, strich - von);
            H_Teile teile = H_Zerlegen(teil, true);
            if (von == 0)
                basis = teile.schluessel >= 1000 ? 1000 : 0;
            else if (!teil.empty() && Ziffer(teil.front()) && teile.schluessel >= 0)
                teile.schluessel += basis;
            Aufnehmen(eintrag, teile);
            von = strich + 1;
        }
    }

    void Aufnehmen(std::string_view geschrieben, const H_Teile& teile)
    {
        const std::optional<int> index = eintraege_.Suchen(teile);
        if (!index) {
            Melden("Unbekannter H-Satz: " + Zitiert(geschrieben));
            return;
        }
        std::vector<int>& saetze = angaben_.saetze;
        const auto stelle = std::find(saetze.begin(), saetze.end(), *index);
        if (stelle != saetze.end()) {
            // Another field's statement counts once; one field's twice is a slip.
            if (static_cast<std::size_t>(stelle - saetze.begin()) >= vorher_)
                Melden("H-Satz doppelt: " + Zitiert(geschrieben));
            return;
        }
        saetze.push_back(*index);
        letzter_ = *index;
        // "H314(1B)", "H225:": the wording begins right behind the code.
        if (!teile.rest.empty())
            angaben_.merkmale |= Merkmale_Im_Wortlaut(teile.rest, *index);
    }

    void P_Aufnehmen(std::string_view eintrag)
    {
        std::string code = Ziffer(eintrag.front()) ? "P" + std::string(eintrag) : std::string(eintrag);
        code[0] = 'P';
        std::transform(code.begin() + 1, code.end(), code.begin() + 1,
                       [](char c) { return c >= 'a' && c <= 'z' ? static_cast<char>(c - 'a' + 'A') : c; });
        std::string& liste = angaben_.p_saetze;
        for (std::size_t von = 0; von < liste.size();) {
            const std::size_t bis = std::min(liste.find(", ", von), liste.size());
            if (std::string_view(liste).substr(von, bis - von) == code)
                return;
            von = bis + 2;
        }
        liste += (liste.empty() ? "" : ", ") + code;
    }

    // The wording of the statement read last ends at `bis`: the category it
    // names.
    void Wortlaut_Schliessen(std::size_t bis)
    {
        if (letzter_ >= 0 && stand_ == Stand::Wortlaut && bis > wortlaut_von_)
            angaben_.merkmale |= Merkmale_Im_Wortlaut(feld_.substr(wortlaut_von_, bis - wortlaut_von_), letzter_);
        letzter_ = -1;
    }

    const H_Verzeichnis& eintraege_ = H_Eintraege();
    std::string_view feld_;
    H_Angaben& angaben_;
    std::size_t vorher_;
    std::string meldung_;
    Stand stand_ = Stand::Vor_Erstem;
    int letzter_ = -1;
    std::size_t wortlaut_von_ = 0;
};

// Whether the item so far is, or begins, a code.
bool Codeartig(std::string_view eintrag)
{
    return !eintrag.empty() && Art_Von(eintrag) != Art::Wort;
}

// A blank belongs to the code where it follows the H, EUH or P of one ("H
// 350", "EUH 066") or stands next to a hyphen inside one ("H 300 - 310");
// elsewhere it separates.
bool Blank_Im_Code(std::string_view feld, std::size_t i, std::string_view eintrag)
{
    while (i < feld.size() && Ist_Leerraum(feld[i]))
        ++i;
    const char nachher = i < feld.size() ? feld[i] : '\0';
    if ((eintrag.size() == 1 && (Klein(eintrag[0]) == 'h' || Klein(eintrag[0]) == 'p')) ||
        (eintrag.size() == 3 && Beginnt_Mit(eintrag, "euh")))
        return Ziffer(nachher);
    return Codeartig(eintrag) && (eintrag.back() == '-' || nachher == '-');
}

Versuch<void> Lesen(std::string_view feld, H_Angaben& angaben, std::size_t vorher)
{
    if (Ohne_Angabe(feld) || Nicht_Eingestuft(feld))
        return {};
    Leser leser(feld, angaben, vorher);
    std::array<char, Eintrag_Max> eintrag{};
    std::size_t laenge = 0;
    std::size_t von = 0;
    bool zu_lang = false;
    const auto ende = [&](std::size_t bis) {
        if (laenge > 0 || zu_lang)
            leser.Nehmen(std::string_view(eintrag.data(), laenge), von, bis, zu_lang);
        laenge = 0;
        zu_lang = false;
    };
    for (std::size_t i = 0; i < feld.size(); ++i) {
        const char c = feld[i];
        if (Trennt_Codes(c)) {
            ende(i);
        } else if (Ist_Leerraum(c)) {
            if (laenge > 0 && !Blank_Im_Code(feld, i, std::string_view(eintrag.data(), laenge)))
                ende(i);
        } else {
            if (laenge == 0 && !zu_lang)
                von = i;
            if (laenge < Eintrag_Max)
                eintrag[laenge++] = c;
            else
                zu_lang = true;
        }
    }
    ende(feld.size());
    return leser.Abschliessen();
}

} // namespace

Versuch<void> H_Saetze_Lesen(std::string_view feld, H_Angaben& angaben)
{
    angaben.Leeren();
    return Lesen(feld, angaben, 0);
}

Versuch<void> H_Saetze_Anhaengen(std::string_view feld, H_Angaben& angaben)
{
    return Lesen(feld, angaben, angaben.saetze.size());
}

std::uint8_t Merkmale_Im_Wortlaut(std::string_view wortlaut, int index)
{
    return Einstufung_Lesen(wortlaut, H_Eintraege().Mit_Kategorien(index));
}

std::optional<int> H_Satz_Suchen(std::string_view code)
{
    std::string ohne;
    for (const char c : code)
        if (!Ist_Leerraum(c))
            ohne += c;
    const H_Teile teile = H_Zerlegen(ohne, false);
    if (!teile.rest.empty())
        return std::nullopt;
    return H_Eintraege().Suchen(teile);
}

bool KMR_H_Satz(int index)
{
    return index >= 0 && static_cast<std::size_t>(index) < H_Satz_Anzahl &&
           H_Eintraege().kmr[static_cast<std::size_t>(index)];
}
