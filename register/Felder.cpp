#include "register/Felder.h"

#include "catalogue/Data_Unit.h"
#include "evaluation/Leerraum.h"
#include "evaluation/Zahlformat.h"
#include "register/Kodierung.h"

#include <algorithm>
#include <array>
#include <cstdint>
#include <utility>

namespace {

std::string Zitat(std::string_view text)
{
    std::string zitat = "'";
    zitat += text;
    zitat += '\'';
    return zitat;
}

bool Ziffer(char c)
{
    return c >= '0' && c <= '9';
}

// A class written as it stands: one digit from 0 to 3.
bool Klasse_Lesen(std::string_view text, int& klasse)
{
    if (text.size() != 1 || text[0] < '0' || text[0] > '3')
        return false;
    klasse = text[0] - '0';
    return true;
}

// --- MAK ---------------------------------------------------------------

enum class Einheit { Keine, Mg, Ppm, Unbekannt };

Einheit Einheit_Von(std::string_view rest)
{
    if (rest.empty())
        return Einheit::Keine;
    const std::string einheit = Schluessel(rest);
    if (einheit.empty())
        return Einheit::Keine;
    if (einheit == "mg/m³" || einheit == "mg/m3")
        return Einheit::Mg;
    if (einheit == "ppm" || einheit == "ml/m³" || einheit == "ml/m3")
        return Einheit::Ppm;
    return Einheit::Unbekannt;
}

// The number without the other separator where that only groups thousands,
// d{1,3}(Xddd)+ with a first group that is not 0; nothing where the other
// separator stands anywhere else.
std::optional<std::string> Ohne_Gruppierung(std::string_view zahl, char andere)
{
    std::string ohne;
    std::size_t i = 0;
    if (i < zahl.size() && (zahl[i] == '+' || zahl[i] == '-'))
        ohne += zahl[i++];
    const std::size_t gruppe = i;
    while (i < zahl.size() && Ziffer(zahl[i]))
        ohne += zahl[i++];
    if (i - gruppe < 1 || i - gruppe > 3 || zahl[gruppe] == '0')
        return std::nullopt;
    int gruppen = 0;
    while (i < zahl.size() && zahl[i] == andere) {
        const std::size_t ab = ++i;
        while (i < zahl.size() && Ziffer(zahl[i]))
            ohne += zahl[i++];
        if (i - ab != 3)
            return std::nullopt;
        ++gruppen;
    }
    if (gruppen == 0 || zahl.find(andere, i) != std::string_view::npos)
        return std::nullopt;
    ohne += zahl.substr(i);
    return ohne;
}

// --- R-phrases -----------------------------------------------------------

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
            return Zitat(text);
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
        Meldung_Anhaengen(meldung, "Unbekannter R-Satz: " + Zitat(eintrag));
        return false;
    }
    bool gut = true;
    while (true) {
        const std::size_t strich = zahlen.find('-');
        std::string_view teil = zahlen.substr(0, strich);
        if (!teil.empty() && Klein(teil.front()) == 'r')
            teil.remove_prefix(1);
        if (teil.empty() || !Ziffer(teil.front())) {
            Meldung_Anhaengen(meldung, "Unbekannter R-Satz: " + Zitat(eintrag));
            return false;
        }
        gut = aufnehmen(teil, true) && gut;
        if (strich == std::string_view::npos)
            return gut;
        zahlen.remove_prefix(strich + 1);
    }
}

} // namespace

void Meldung_Anhaengen(std::string& meldung, std::string_view teil)
{
    if (!meldung.empty())
        meldung += "; ";
    meldung += teil;
}

std::string Spaltenname(std::size_t spalte)
{
    std::string name;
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

bool Ohne_Angabe(std::string_view feld)
{
    const std::string_view text = Getrimmt(feld);
    return text.empty() || text == "-" || text == "–";
}

namespace {

enum class MAK_Art { Zahl, Grenze, Nicht_Mg, Andere_Konvention, Keine_Zahl };

// A trimmed MAK text read with `zeichen` as decimal separator: what it is,
// and its value where it is a number.
MAK_Art MAK_Einordnen(std::string_view text, Dezimalzeichen zeichen, double& wert)
{
    wert = 0.0;
    if (Ohne_Angabe(text))
        return MAK_Art::Zahl;
    if (text.front() == '<' || text.front() == '>' || text.substr(0, 3) == "≤" || text.substr(0, 3) == "≥")
        return MAK_Art::Grenze;

    // The number, then maybe a unit.
    const auto in_zahl = [](char c) {
        return Ziffer(c) || c == ',' || c == '.' || c == '+' || c == '-' || c == 'e' || c == 'E';
    };
    const std::size_t zahl_ende =
        static_cast<std::size_t>(std::find_if_not(text.begin(), text.end(), in_zahl) - text.begin());
    const std::string_view zahl = text.substr(0, zahl_ende);
    switch (Einheit_Von(text.substr(zahl_ende))) {
    case Einheit::Keine:
    case Einheit::Mg: break;
    case Einheit::Ppm: return MAK_Art::Nicht_Mg;
    case Einheit::Unbekannt: return MAK_Art::Keine_Zahl;
    }

    const char andere = zeichen.Ist(',') ? '.' : ',';
    std::optional<double> gelesen;
    if (zahl.find(andere) == std::string_view::npos) {
        gelesen = Lies_Zahl(zahl, zeichen);
    } else if (const auto ohne = Ohne_Gruppierung(zahl, andere)) {
        gelesen = Lies_Zahl(*ohne, zeichen);
    } else {
        return MAK_Art::Andere_Konvention;
    }
    if (!gelesen)
        return MAK_Art::Keine_Zahl;
    wert = *gelesen;
    return MAK_Art::Zahl;
}

} // namespace

Versuch<double> MAK_Lesen(std::string_view feld, const Dezimalregel& regel)
{
    const std::string_view text = Getrimmt(feld);
    double wert = 0.0;
    switch (MAK_Einordnen(text, regel.zeichen, wert)) {
    case MAK_Art::Zahl: return wert;
    case MAK_Art::Grenze:
        return Fehlschlag{"MAK-Wert " + Zitat(text) +
                          " ist eine Grenze, kein Wert; bitte den MAK-Wert in mg/m³ angeben"};
    case MAK_Art::Nicht_Mg:
        return Fehlschlag{"MAK-Wert " + Zitat(text) +
                          " ist nicht in mg/m³; umrechnen geht nur mit der Molmasse des Stoffs, bitte den MAK-Wert in "
                          "mg/m³ angeben"};
    case MAK_Art::Andere_Konvention: {
        const bool komma = regel.zeichen.Ist(',');
        return Fehlschlag{"MAK-Wert " + Zitat(text) + " passt nicht zum Dezimal" + (komma ? "komma" : "punkt") +
                          " des Verzeichnisses (mit Dezimal" + (komma ? "punkt: " : "komma: ") +
                          std::string(komma ? regel.auf_punkt : regel.auf_komma) + ")"};
    }
    case MAK_Art::Keine_Zahl: break;
    }
    return Fehlschlag{"MAK-Wert ist keine Zahl: " + Zitat(text)};
}

bool MAK_Lesbar(std::string_view feld, Dezimalzeichen zeichen)
{
    double wert = 0.0;
    return MAK_Einordnen(Getrimmt(feld), zeichen, wert) == MAK_Art::Zahl;
}

namespace {

struct Kategorie {
    std::string_view name;
    int klasse;
    std::initializer_list<std::string_view> schreibweisen; // as keys, without dots
};

const Kategorie CLP_Kategorien[] = {
    {"Carc. 1A", 1, {"carc1a", "1a", "k1a"}},
    {"Carc. 1B", 2, {"carc1b", "1b", "k1b"}},
    {"Carc. 2", 3, {"carc2"}},
};

const Kategorie* CLP_Suchen(std::string_view feld)
{
    // Every way of writing a category takes two characters at least; most
    // fields are a class, one digit.
    const std::string_view text = Getrimmt(feld);
    if (text.size() < 2)
        return nullptr;
    std::string schluessel = Schluessel(text);
    std::erase(schluessel, '.');
    for (const Kategorie& kategorie : CLP_Kategorien)
        for (const std::string_view schreibweise : kategorie.schreibweisen)
            if (schluessel == schreibweise)
                return &kategorie;
    return nullptr;
}

} // namespace

std::optional<std::string_view> CLP_Kategorie(std::string_view feld)
{
    if (const Kategorie* kategorie = CLP_Suchen(feld))
        return kategorie->name;
    return std::nullopt;
}

Versuch<int> EU_Lesen(std::string_view feld)
{
    const std::string_view text = Getrimmt(feld);
    int klasse = 0;
    if (Ohne_Angabe(text) || Klasse_Lesen(text, klasse))
        return klasse;
    if (const Kategorie* kategorie = CLP_Suchen(text))
        return kategorie->klasse;
    // K1, K2, K3 and the categories of the German lists meant different
    // classes in old and new lists: none of them is mapped.
    const std::string s = Schluessel(text);
    const bool kategorie = s.rfind("carc", 0) == 0 || s.rfind("kat", 0) == 0 ||
                           (s.size() >= 2 && s[0] == 'k' && Ziffer(s[1])) ||
                           (s.size() == 2 && Ziffer(s[0]) && (s[1] == 'a' || s[1] == 'b'));
    if (kategorie)
        return Fehlschlag{"EU-Klasse " + Zitat(text) +
                          " ist eine Kategorie, die alte und neue deutsche Listen verschieden meinen; gefragt ist die "
                          "Klasse nach Richtlinie 67/548/EWG (0, 1, 2 oder 3) oder die Kategorie nach CLP (Carc. 1A, "
                          "Carc. 1B, Carc. 2)"};
    return Fehlschlag{"EU-Klasse ist nicht 0, 1, 2 oder 3: " + Zitat(text)};
}

Versuch<int> WGK_Lesen(std::string_view feld)
{
    const std::string_view text = Getrimmt(feld);
    int klasse = 0;
    if (Ohne_Angabe(text) || Klasse_Lesen(text, klasse))
        return klasse;
    const std::string schluessel = Schluessel(text);
    if (schluessel == "nwg" || schluessel == "nichtwassergefährdend")
        return 0;
    std::string_view ohne_wgk = schluessel;
    if (ohne_wgk.rfind("wgk", 0) == 0)
        ohne_wgk.remove_prefix(3);
    if (Klasse_Lesen(ohne_wgk, klasse))
        return klasse;
    if (schluessel == "awg" || schluessel == "allgemeinwassergefährdend")
        return Fehlschlag{"WGK " + Zitat(text) +
                          " (allgemein wassergefährdend) hat keine Klasse; gefragt ist 0, 1, 2 oder 3"};
    return Fehlschlag{"WGK ist nicht 0, 1, 2 oder 3: " + Zitat(text)};
}

Versuch<void> R_Saetze_Lesen(std::string_view feld, std::vector<int>& liste)
{
    liste.clear();
    if (Ohne_Angabe(feld))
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
        return Fehlschlag{meldung};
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
