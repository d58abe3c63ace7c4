#include "register/R_Satzliste.h"

#include "catalogue/Data_Unit.h"
#include "evaluation/Leerraum.h"
#include "register/Felder.h"
#include "register/Kodierung.h"
#include "register/Meldungen.h"

#include <algorithm>
#include <array>
#include <cstdint>

namespace {

// Codes compare in lower case without blanks: "r10" for the catalogue's "R10 ".
constexpr std::size_t Code_Max = 24;

struct Code {
    std::array<char, Code_Max> zeichen{};
    std::size_t laenge = 0;
    bool zu_lang = false;

    void Anhaengen(char c)
    {
        if (laenge == Code_Max)
            zu_lang = true;
        else
            zeichen[laenge++] = c;
    }
    std::string_view Text() const { return {zeichen.data(), laenge}; }
};

// A code as codes compare: lower case, blanks left out.
Code Normal(std::string_view text)
{
    Code code;
    for (const char c : text)
        if (!Ist_Leerraum(c))
            code.Anhaengen(Klein(c));
    return code;
}

// Every catalogue code is an R, digits and slashes, at most 15 of them: four
// bits a character make it one number, and codes compare as numbers.
constexpr std::size_t Codenummer_Max = 15;

// A character's four bits; 0 for one no code holds.
unsigned Codeziffer(char c)
{
    static constexpr auto Wert = [] {
        std::array<std::uint8_t, 256> wert{};
        wert['R'] = wert['r'] = 1;
        for (int ziffer = 0; ziffer < 10; ++ziffer)
            wert[static_cast<std::size_t>('0') + static_cast<std::size_t>(ziffer)] =
                static_cast<std::uint8_t>(2 + ziffer);
        wert['/'] = 12;
        return wert;
    }();
    return Wert[static_cast<unsigned char>(c)];
}

// A code's number; nothing for anything else, which is then no catalogue
// code. `mit_r` puts an R in front (the hyphen form writes it once for all).
std::optional<std::uint64_t> Codenummer(std::string_view code, bool mit_r = false)
{
    if (code.empty() || code.size() + mit_r > Codenummer_Max)
        return std::nullopt;
    std::uint64_t nummer = mit_r ? 1 : 0;
    for (const char c : code) {
        const unsigned wert = Codeziffer(c);
        if (wert == 0)
            return std::nullopt;
        nummer = (nummer << 4) | wert;
    }
    return nummer;
}

// The catalogue's codes by their numbers, in a table addressed by the
// number's hash: one or two looks find a code or tell it is none.
class Codetabelle {
public:
    Codetabelle()
    {
        for (int i = 1; i <= R_Satz_Anzahl; ++i) {
            const std::uint64_t nummer = *Codenummer(Normal(R_Saetze[i].Name).Text());
            std::size_t platz = Platz(nummer);
            while (eintraege_[platz].index != 0)
                platz = (platz + 1) % Groesse;
            eintraege_[platz] = {nummer, i};
        }
    }

    std::optional<int> Suchen(std::uint64_t nummer) const
    {
        for (std::size_t platz = Platz(nummer); eintraege_[platz].index != 0; platz = (platz + 1) % Groesse)
            if (eintraege_[platz].nummer == nummer)
                return eintraege_[platz].index;
        return std::nullopt;
    }

private:
    static constexpr std::size_t Groesse = 512; // four times the catalogue: short runs
    static std::size_t Platz(std::uint64_t nummer) { return (nummer * 0x9E3779B97F4A7C15ULL) >> 55; }

    struct Eintrag {
        std::uint64_t nummer = 0;
        int index = 0; // 0: free
    };
    std::array<Eintrag, Groesse> eintraege_{};
};

const Codetabelle& Codes()
{
    static const Codetabelle tabelle;
    return tabelle;
}

// The catalogue index of a code without blanks, in any case.
std::optional<int> Suchen(std::string_view code, bool mit_r = false)
{
    const std::optional<std::uint64_t> nummer = Codenummer(code, mit_r);
    if (!nummer)
        return std::nullopt;
    return Codes().Suchen(*nummer);
}

constexpr bool Trennt_Codes(char c)
{
    return c == ',' || c == '+' || c == ';' || c == '\n' || c == '\r';
}

// Whether a character of a list belongs to an item: neither separates items
// nor is a blank.
bool Im_Eintrag(char c)
{
    static constexpr auto Tabelle = [] {
        std::array<bool, 256> im{};
        for (std::size_t i = 0; i < im.size(); ++i)
            im[i] = !Trennt_Codes(static_cast<char>(i)) && !Ist_Leerraum(static_cast<char>(i));
        return im;
    }();
    return Tabelle[static_cast<unsigned char>(c)];
}

// A blank belongs to the code where it follows the R or stands next to a
// slash or hyphen ("R 10", "R36 / 38", "R 11 - 36"); elsewhere it separates.
bool Blank_Im_Code(std::string_view feld, std::size_t i, char vorher)
{
    while (i < feld.size() && Ist_Leerraum(feld[i]))
        ++i;
    const char nachher = i < feld.size() ? feld[i] : '\0';
    return vorher == 'R' || vorher == 'r' || vorher == '/' || vorher == '-' || nachher == '/' || nachher == '-';
}

// One item of the list, without its blanks: a code, or numbers in the
// hyphen form. Adds its phrases to the list.
bool Eintrag_Lesen(std::string_view eintrag, std::vector<int>& liste, std::string& meldung)
{
    // `mit_r`: the code was written without its R, which the message adds.
    const auto aufnehmen = [&](std::string_view code, bool mit_r) {
        const std::optional<int> index = Suchen(code, mit_r);
        const auto geschrieben = [&] {
            std::string text = mit_r ? "R" : "";
            text += code;
            return Zitiert(text);
        };
        if (!index) {
            Meldung_Anhaengen(meldung, "Unbekannter R-Satz: " + geschrieben());
            return false;
        }
        if (R_Satz_Doppelt(liste, *index)) {
            Meldung_Anhaengen(meldung, "R-Satz doppelt: " + geschrieben());
            return false;
        }
        liste.push_back(*index);
        return true;
    };

    const bool ohne_r = Ziffer(eintrag.front());
    if (std::find(eintrag.begin(), eintrag.end(), '-') == eintrag.end())
        return aufnehmen(eintrag, ohne_r);

    // "R 11-36/38": the numbers after one R, each maybe a combination.
    std::string_view zahlen = ohne_r ? eintrag : eintrag.substr(1);
    if (!ohne_r && Klein(eintrag.front()) != 'r') {
        Meldung_Anhaengen(meldung, "Unbekannter R-Satz: " + Zitiert(eintrag));
        return false;
    }
    bool gut = true;
    while (true) {
        const std::size_t strich = zahlen.find('-');
        std::string_view teil = zahlen.substr(0, strich);
        if (!teil.empty() && Klein(teil.front()) == 'r')
            teil.remove_prefix(1);
        if (teil.empty() || !Ziffer(teil.front())) {
            Meldung_Anhaengen(meldung, "Unbekannter R-Satz: " + Zitiert(eintrag));
            return false;
        }
        gut = aufnehmen(teil, true) && gut;
        if (strich == std::string_view::npos)
            return gut;
        zahlen.remove_prefix(strich + 1);
    }
}

} // namespace

Versuch<void> R_Saetze_Lesen(std::string_view feld, std::vector<int>& liste)
{
    liste.clear();
    if (Ohne_Angabe(feld) || Nicht_Eingestuft(feld))
        return {};
    std::string meldung;
    bool gut = true;
    // An item is a piece of the field, unless blanks inside it were left
    // out ("R 10"): then it is put together in `zusammen`.
    std::size_t anfang = 0;
    std::size_t laenge = 0;
    std::string zusammen;
    bool zusammengesetzt = false;
    // Most items are a code as it stands: its number is made on the way
    // (Codenummer) and looked up at once. Anything else, and whatever is
    // amiss, takes Eintrag_Lesen.
    std::uint64_t nummer = 0;
    bool nur_codeziffern = true;
    const auto eintrag = [&]() -> std::string_view {
        return zusammengesetzt ? std::string_view(zusammen) : feld.substr(anfang, laenge);
    };
    const auto eintrag_ende = [&](std::size_t naechster) {
        if (laenge > 0) {
            const bool ohne_r = Ziffer(feld[anfang]);
            std::optional<int> index;
            if (!zusammengesetzt && nur_codeziffern && laenge + ohne_r <= Codenummer_Max)
                index = Codes().Suchen(ohne_r ? nummer | std::uint64_t{1} << (4 * laenge) : nummer);
            if (index && !R_Satz_Doppelt(liste, *index))
                liste.push_back(*index);
            else
                gut = Eintrag_Lesen(eintrag(), liste, meldung) && gut;
        }
        anfang = naechster;
        laenge = 0;
        zusammengesetzt = false;
        nummer = 0;
        nur_codeziffern = true;
    };
    for (std::size_t i = 0; i < feld.size();) {
        const char c = feld[i];
        if (Im_Eintrag(c)) {
            // A run of the item's characters.
            std::size_t ende = i;
            for (; ende < feld.size() && Im_Eintrag(feld[ende]); ++ende) {
                const unsigned wert = Codeziffer(feld[ende]);
                nummer = (nummer << 4) | wert;
                nur_codeziffern = nur_codeziffern && wert != 0;
            }
            if (zusammengesetzt)
                zusammen.append(feld.substr(i, ende - i));
            laenge += ende - i;
            i = ende;
            continue;
        }
        if (Trennt_Codes(c) || laenge == 0 || !Blank_Im_Code(feld, i, eintrag().back())) {
            eintrag_ende(i + 1);
        } else if (!zusammengesetzt) {
            zusammen.assign(feld.substr(anfang, laenge));
            zusammengesetzt = true;
        }
        ++i;
    }
    eintrag_ende(feld.size());
    if (!gut)
        return Fehlschlag{Fehlerart::Ungueltig, meldung};
    return {};
}

std::optional<int> R_Satz_Suchen(std::string_view code)
{
    return Suchen(Normal(code).Text());
}

int R_Satz_Mit_Anfang(std::string_view anfang)
{
    const Code gesucht = Normal(anfang);
    if (gesucht.zu_lang)
        return 0;
    for (int i = 1; i <= R_Satz_Anzahl; ++i)
        if (Normal(R_Saetze[i].Name).Text().substr(0, gesucht.laenge) == gesucht.Text())
            return i;
    return 0;
}

bool R_Satz_Doppelt(const std::vector<int>& liste, int index)
{
    return std::find(liste.begin(), liste.end(), index) != liste.end();
}
