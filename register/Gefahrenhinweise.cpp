#include "register/Gefahrenhinweise.h"

#include "catalogue/H_Saetze.h"
#include "evaluation/Leerraum.h"
#include "register/Einstufung.h"
#include "register/H_Ableitung.h"
#include "register/H_Satzliste.h"
#include "register/Kodierung.h"
#include "register/R_Satzliste.h"

#include <algorithm>
#include <optional>
#include <utility>

namespace {

bool Buchstabe(char c)
{
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z');
}

// A byte of a word: a code begins only where none stands before it, so that
// the H of "EUH066" or of a word is no code of its own.
bool Im_Wort(char c)
{
    return Buchstabe(c) || Ziffer(c) || static_cast<unsigned char>(c) >= 0x80;
}

enum class Art { H, R, P };

std::size_t Nach_Blanks(std::string_view text, std::size_t i)
{
    while (i < text.size() && Ist_Leerraum(text[i]))
        ++i;
    return i;
}

// Whether a code of that kind begins at `i`: "H" or "EUH" and three digits,
// "P" and three digits, "R" and a digit, in any case, with blanks allowed
// between letters and digits ("EUH 066"). Where it does, its kind and where
// its digits begin. Three digits keep "H2O" out.
std::optional<std::pair<Art, std::size_t>> Codeanfang(std::string_view text, std::size_t i)
{
    Art art = Art::H;
    std::size_t ziffern = i + 1;
    const auto ist = [&](std::size_t stelle, char klein) {
        return stelle < text.size() && Klein(text[stelle]) == klein;
    };
    if (ist(i, 'e') && ist(i + 1, 'u') && ist(i + 2, 'h'))
        ziffern = i + 3;
    else if (ist(i, 'r'))
        art = Art::R;
    else if (ist(i, 'p'))
        art = Art::P;
    else if (!ist(i, 'h'))
        return std::nullopt;
    ziffern = Nach_Blanks(text, ziffern);
    const std::size_t noetig = art == Art::R ? 1 : 3;
    for (std::size_t k = 0; k < noetig; ++k)
        if (ziffern + k >= text.size() || !Ziffer(text[ziffern + k]))
            return std::nullopt;
    return std::pair{art, ziffern};
}

// Where the code whose digits begin at `i` ends: letters, digits and
// slashes ("R36/38", "H360Fd", "H315/H319"), and a hyphen with digits behind
// it ("H300-310-330", "R 11 - 36/38"); a hyphen before a word ("H225 -
// Flüssigkeit …") ends it.
std::size_t Codeende(std::string_view text, std::size_t i)
{
    while (i < text.size()) {
        if (Buchstabe(text[i]) || Ziffer(text[i]) || text[i] == '/') {
            ++i;
            continue;
        }
        const std::size_t strich = Nach_Blanks(text, i);
        if (strich >= text.size() || text[strich] != '-')
            break;
        const std::size_t weiter = Nach_Blanks(text, strich + 1);
        if (weiter >= text.size() || !Ziffer(text[weiter]))
            break;
        i = weiter;
    }
    while (text[i - 1] == '/')
        --i;
    return i;
}

class Leser {
public:
    void Code(Art art, std::string_view code)
    {
        letzter_ = -1;
        if (art == Art::R)
            R_Code(code);
        else if (art == Art::H)
            H_Code(code);
    }

    // The text between two codes: the wording of the statement read last,
    // which may name its category, or other text, which may name classes.
    void Wortlaut(std::string_view text)
    {
        h_.merkmale |= letzter_ >= 0 ? Merkmale_Im_Wortlaut(text, letzter_) : Einstufung_Lesen(text);
    }

    Gefahrenhinweise Ergebnis() const
    {
        Gefahrenhinweise ergebnis;
        const std::vector<std::string> gruende = Ableitung_Begruenden(h_);
        for (std::size_t stelle = 0; stelle < h_.saetze.size(); ++stelle)
            ergebnis.ableitung.push_back({std::string(H_Saetze[static_cast<std::size_t>(h_.saetze[stelle])].Code),
                                          gruende[stelle], R_Saetze_Des_Satzes(h_, stelle)});
        const auto aufnehmen = [&ergebnis](int index) {
            if (!R_Satz_Doppelt(ergebnis.r_saetze, index))
                ergebnis.r_saetze.push_back(index);
        };
        for (const Teil& teil : folge_) {
            if (!teil.h_satz) {
                aufnehmen(teil.wert);
                continue;
            }
            for (const int index : ergebnis.ableitung[static_cast<std::size_t>(teil.wert)].r)
                aufnehmen(index);
        }
        ergebnis.unbekannt = unbekannt_;
        return ergebnis;
    }

private:
    void R_Code(std::string_view code)
    {
        std::vector<int> liste;
        if (!R_Saetze_Lesen(code, liste)) {
            Unbekannt(code);
            return;
        }
        for (const int index : liste)
            folge_.push_back({false, index});
    }

    // Read by the rules of a register's cell, one code at a time, so that a
    // statement named again in another section counts once.
    void H_Code(std::string_view code)
    {
        H_Angaben einzeln;
        if (!H_Saetze_Lesen(code, einzeln)) {
            Unbekannt(code);
            return;
        }
        h_.merkmale |= einzeln.merkmale;
        for (const int index : einzeln.saetze) {
            const auto stelle = std::find(h_.saetze.begin(), h_.saetze.end(), index);
            if (stelle == h_.saetze.end()) {
                folge_.push_back({true, static_cast<int>(h_.saetze.size())});
                h_.saetze.push_back(index);
            }
            letzter_ = index;
        }
    }

    void Unbekannt(std::string_view code)
    {
        if (std::find(unbekannt_.begin(), unbekannt_.end(), code) == unbekannt_.end())
            unbekannt_.emplace_back(code);
    }

    // What the text names in its order: an R-phrase (a catalogue index) or
    // an H-statement (its place in h_.saetze).
    struct Teil {
        bool h_satz = false;
        int wert = 0;
    };

    H_Angaben h_;
    std::vector<Teil> folge_;
    std::vector<std::string> unbekannt_;
    // The statement whose wording follows, -1 where none does.
    int letzter_ = -1;
};

} // namespace

Gefahrenhinweise Gefahrenhinweise_Lesen(std::string_view text)
{
    Leser leser;
    std::size_t wortlaut_von = 0;
    for (std::size_t i = 0; i < text.size();) {
        const auto anfang = i == 0 || !Im_Wort(text[i - 1]) ? Codeanfang(text, i) : std::nullopt;
        if (!anfang) {
            ++i;
            continue;
        }
        const std::size_t ende = Codeende(text, anfang->second);
        leser.Wortlaut(text.substr(wortlaut_von, i - wortlaut_von));
        leser.Code(anfang->first, text.substr(i, ende - i));
        i = wortlaut_von = ende;
    }
    leser.Wortlaut(text.substr(wortlaut_von));
    return leser.Ergebnis();
}
