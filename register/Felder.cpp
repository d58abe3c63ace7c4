/*
 * Reads the MAK, EU and WGK fields of a register row into values, or into a German message that
 * says why a field is refused. A MAK field is first tried whole by MAK_Einordnen; only if that
 * finds no number does MAK_Zerlegen cut off a note and split two values, which then go through the
 * same classification. MAK_Wert turns the outcome into a value or a message, while MAK_Lesbar
 * takes the same path without messages. The class readers try the plain digit first and compare
 * normalised keys after that. No state is kept between calls, and the views handed back point into
 * the field read or into constant tables.
 */
#include "register/Felder.h"

#include "evaluation/Leerraum.h"
#include "evaluation/Zahlformat.h"
#include "register/Kodierung.h"
#include "register/Meldungen.h"

#include <algorithm>
#include <array>
#include <cstdint>
#include <utility>
#include <vector>

namespace {

// A class written as it stands: one digit from 0 to 3.
bool Klasse_Lesen(std::string_view text, int& klasse)
{
    // On failure `klasse` stays untouched. EU_Lesen and WGK_Lesen count on it starting at 0, which
    // is also what they return for a field without a value.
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
    // Blanks alone leave an empty key, and that counts as no unit, like nothing at all.
    if (einheit.empty())
        return Einheit::Keine;
    if (einheit == "mg/m³" || einheit == "mg/m3")
        return Einheit::Mg;
    if (einheit == "ppm" || einheit == "ml/m³" || einheit == "ml/m3")
        return Einheit::Ppm;
    // Also the answer for notes and second values: the " (HDI)" of "0,035 (HDI)" ends here, which
    // is what sends MAK_Lesen on to cutting the field up.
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
    // A leading 0 rules grouping out: "0.035" under a decimal comma must not become 35. Four
    // digits or more in front, as in "1234.567", are no grouping either.
    if (i - gruppe < 1 || i - gruppe > 3 || zahl[gruppe] == '0')
        return std::nullopt;
    int gruppen = 0;
    while (i < zahl.size() && zahl[i] == andere) {
        const std::size_t ab = ++i;
        while (i < zahl.size() && Ziffer(zahl[i]))
            ohne += zahl[i++];
        // Exactly three digits must follow: "12.5" and "1.2000" are refused.
        if (i - ab != 3)
            return std::nullopt;
        ++gruppen;
    }
    // Grouping marks may stand only before the rest of the number. With '.' grouping, "1.200,5"
    // has one group and gives "1200,5"; "1.200,5.3" still holds a '.' behind the groups and gives
    // nothing.
    if (gruppen == 0 || zahl.find(andere, i) != std::string_view::npos)
        return std::nullopt;
    ohne += zahl.substr(i);
    return ohne;
}

} // namespace

bool Ohne_Angabe(std::string_view feld)
{
    // Asked of every rated field of every row: most fields are told apart
    // by their first byte.
    const std::string_view text = Getrimmt(feld);
    if (text.empty())
        return true;
    switch (text.front()) {
    case '-': return text == "-" || text == "--";
    // The first byte of both long dashes in UTF-8, but also of "≤" and "≥", so the whole text is
    // compared.
    case '\xE2': return text == "–" || text == "—";
    case 'k':
    case 'K': {
        // Leaves room for "k.a." with two blanks inside and for "keine". Longer texts such as
        // "keine Angabe" are not taken as a missing value, and no string is built for them.
        if (text.size() > 6)
            return false;
        std::string klein;
        for (const char c : text)
            if (!Ist_Leerraum(c))
                klein += Klein(c);
        return klein == "k.a." || klein == "keine";
    }
    default: return false;
    }
}

bool Nicht_Eingestuft(std::string_view feld)
{
    // Most cells begin with their first code.
    const std::string_view text = Getrimmt(feld);
    // The spellings below begin with k or n, so other cells are done without building a key. A
    // spelling with another first letter would need this test widened.
    if (text.empty() || (Klein(text.front()) != 'k' && Klein(text.front()) != 'n'))
        return false;
    // The key must match as a whole: a cell that goes on after "keine" is not taken for
    // unclassified.
    const std::string schluessel = Schluessel(text);
    for (const std::string_view nicht : {"keine", "nichteingestuft", "nichtkennzeichnungspflichtig", "keingefahrstoff",
                                         "keingefährlicherstoff", "keineeinstufung"})
        if (schluessel == nicht)
            return true;
    return false;
}

std::pair<std::string_view, char> Fraktion_Abtrennen(std::string_view text)
{
    text = Getrimmt(text);
    std::string_view rest = text;
    char fraktion = 0;
    // Upper case only: "1e" is a number cut short, not a fraction.
    const auto buchstabe = [](char c) -> char { return c == 'E' || c == 'A' ? c : 0; };
    if (rest.size() >= 3 && rest.back() == ')') {
        // "(E)", "( A )"
        const std::size_t auf = rest.rfind('(');
        // Without an opening bracket this is empty, and the test for a single letter fails. In "5
        // (E)" the bracket is at index 2, so one byte is taken from index 3: "E".
        const std::string_view innen =
            auf == std::string_view::npos ? std::string_view() : Getrimmt(rest.substr(auf + 1, rest.size() - auf - 2));
        if (innen.size() == 1 && buchstabe(innen[0])) {
            fraktion = buchstabe(innen[0]);
            rest = rest.substr(0, auf);
        }
    } else if (rest.size() >= 2 && buchstabe(rest.back())) {
        // "0,1 E", "10A", "5 mg/m³ E": the letter behind a digit, a unit or a blank.
        const char davor = rest[rest.size() - 2];
        // "³" takes two bytes in UTF-8 and `davor` is only its last one, so a letter directly
        // behind it is recognised by the suffix.
        if (Ziffer(davor) || Ist_Leerraum(davor) || rest.ends_with("³E") || rest.ends_with("³A")) {
            fraktion = buchstabe(rest.back());
            rest.remove_suffix(1);
        }
    }
    rest = Getrimmt(rest);
    // The mark counts only if a number or a unit is left before it. "(E)" alone leaves nothing,
    // and "MAK E" leaves "MAK"; both come back trimmed but whole, with 0.
    if (fraktion == 0 || rest.empty() || (!Ziffer(rest.back()) && !rest.ends_with("³") && !rest.ends_with("m3")))
        return {text, 0};
    return {rest, fraktion};
}

namespace {

// Keine_Zahl is the one outcome after which a field is cut up and tried in parts; the others
// settle it at once.
enum class MAK_Art { Zahl, Negativ, Grenze, Nicht_Mg, Andere_Konvention, Keine_Zahl };

// A trimmed MAK text read with `zeichen` as decimal separator: what it is,
// and its value where it is a number.
MAK_Art MAK_Einordnen(std::string_view text, Dezimalzeichen zeichen, double& wert, char* fraktion = nullptr)
{
    // Set before the first return, so a field without a value is a Zahl of 0. `fraktion` is not
    // written in that case and keeps what the caller put there.
    wert = 0.0;
    if (Ohne_Angabe(text))
        return MAK_Art::Zahl;
    // Has to come before the number is scanned: E is also an exponent letter, and the mark of
    // "10E" would otherwise be taken into the number.
    const auto [ohne, mark] = Fraktion_Abtrennen(text);
    text = ohne;
    if (fraktion)
        *fraktion = mark;
    // "≤" and "≥" take three bytes each in UTF-8, hence the prefix of 3. `text` is not empty here:
    // Ohne_Angabe has caught that, and Fraktion_Abtrennen never gives back an empty text for a
    // filled one.
    if (text.front() == '<' || text.front() == '>' || text.substr(0, 3) == "≤" || text.substr(0, 3) == "≥")
        return MAK_Art::Grenze;

    // The number, then maybe a unit.
    const auto in_zahl = [](char c) {
        return Ziffer(c) || c == ',' || c == '.' || c == '+' || c == '-' || c == 'e' || c == 'E';
    };
    // Gathers the bytes a number may hold, in whatever order; whether they form one is left to
    // Lies_Zahl. In "300 mg/m³" the number is "300" and the rest " mg/m³".
    const std::size_t zahl_ende =
        static_cast<std::size_t>(std::find_if_not(text.begin(), text.end(), in_zahl) - text.begin());
    const std::string_view zahl = text.substr(0, zahl_ende);
    // The unit is judged before the number, so "1.5 ppm" under a decimal comma is refused for its
    // unit and not for its separator.
    switch (Einheit_Von(text.substr(zahl_ende))) {
    case Einheit::Keine:
    case Einheit::Mg: break;
    case Einheit::Ppm: return MAK_Art::Nicht_Mg;
    case Einheit::Unbekannt: return MAK_Art::Keine_Zahl;
    }

    const char andere = zeichen.Ist(',') ? '.' : ',';
    std::optional<double> gelesen;
    // With a decimal comma, "12,5" goes straight to Lies_Zahl, "1.200" becomes "1200" first, and
    // "0.035" fits neither way and is reported as the other convention.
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
    // `wert` is set for a negative number too; MAK_Wert passes it to MAK_Pruefen, which words the
    // refusal.
    return wert < 0 ? MAK_Art::Negativ : MAK_Art::Zahl;
}

} // namespace

Versuch<double> MAK_Pruefen(double wert, std::string_view feld)
{
    // 0 passes, because it stands for "no value" in what the readers give back.
    if (wert < 0)
        return Fehlschlag{Fehlerart::Ungueltig,
                          "MAK-Wert " + Zitiert(Getrimmt(feld)) + " ist negativ; ein MAK-Wert ist größer als 0"};
    return wert;
}

namespace {

// A MAK field cut into its values (one, or two parted by "/" or ";") and
// the note in brackets behind them.
struct MAK_Teile {
    // Views into the text cut up, valid only as long as that is. Only the first `anzahl` entries
    // are set.
    std::array<std::string_view, 2> werte;
    std::size_t anzahl = 1;
    std::string_view anmerkung;
};

// Asked only where the field as a whole is no number: most are.
MAK_Teile MAK_Zerlegen(std::string_view text)
{
    MAK_Teile teile;
    // "0,035 (HDI)": a note, unless the brackets hold a fraction mark alone.
    if (text.size() >= 3 && text.back() == ')') {
        const std::size_t auf = text.rfind('(');
        const std::string_view innen =
            auf == std::string_view::npos ? std::string_view() : Getrimmt(text.substr(auf + 1, text.size() - auf - 2));
        const bool fraktion = innen == "E" || innen == "A";
        // Something must stand before the bracket: "(HDI)" alone stays the value and is then
        // refused as no number. A lone E or A stays with its value for Fraktion_Abtrennen.
        if (!innen.empty() && !fraktion && !Getrimmt(text.substr(0, auf)).empty()) {
            teile.anmerkung = innen;
            text = Getrimmt(text.substr(0, auf));
        }
    }
    teile.werte[0] = text;
    // "10 E / 1,25 A", "20 E; 5 A"; the slash of mg/m³ parts nothing.
    for (std::size_t i = 0; i < text.size(); ++i) {
        const char c = text[i];
        if (c != '/' && c != ';')
            continue;
        const std::string_view links = Getrimmt(text.substr(0, i));
        const std::string_view rechts = Getrimmt(text.substr(i + 1));
        // Tells the slash of a unit by its neighbours, g or l before and m behind. In "5 mg/m³ / 2
        // mg/m³" the first slash is passed over; the second has "³" before it and parts the
        // values.
        const bool einheit = c == '/' && !links.empty() && !rechts.empty() &&
                             (Klein(links.back()) == 'g' || Klein(links.back()) == 'l') && Klein(rechts.front()) == 'm';
        if (einheit)
            continue;
        // With one side empty, as in "10 /", the text stays one value and is refused as no number.
        if (!links.empty() && !rechts.empty()) {
            teile.werte = {links, rechts};
            teile.anzahl = 2;
        }
        // Only the first separator that is not a unit's parts the field. "1/2/3" becomes "1" and
        // "2/3", and the second part is then refused instead of a third value being dropped.
        break;
    }
    return teile;
}

// A value as MAK_Einordnen found it, or why it is none.
Versuch<double> MAK_Wert(MAK_Art art, double wert, std::string_view text, const Dezimalregel& regel)
{
    switch (art) {
    // Both go through the same check, so the rule against negative values stands in one place.
    case MAK_Art::Zahl:
    case MAK_Art::Negativ: return MAK_Pruefen(wert, text);
    case MAK_Art::Grenze:
        return Fehlschlag{Fehlerart::Ungueltig, "MAK-Wert " + Zitiert(text) +
                                                    " ist eine Grenze, kein Wert; bitte den MAK-Wert in mg/m³ angeben"};
    case MAK_Art::Nicht_Mg:
        return Fehlschlag{Fehlerart::Ungueltig,
                          "MAK-Wert " + Zitiert(text) +
                              " ist nicht in mg/m³; umgerechnet wird mit der molaren Masse des Stoffs: mg/m³ = ppm · "
                              "molare Masse (g/mol) / 24,1 (bei 20 °C); bitte den MAK-Wert in mg/m³ angeben"};
    case MAK_Art::Andere_Konvention: {
        const bool komma = regel.zeichen.Ist(',');
        const Dezimalzeichen andere(komma ? '.' : ',');
        const std::string umschalten =
            regel.umschalthinweis ? ": " + std::string(regel.umschalthinweis(andere)) : " lesbar";
        return Fehlschlag{Fehlerart::Ungueltig, "MAK-Wert " + Zitiert(text) + " passt nicht zum Dezimal" +
                                                    (komma ? "komma" : "punkt") + " des Verzeichnisses (mit Dezimal" +
                                                    (komma ? "punkt" : "komma") + umschalten + ")"};
    }
    case MAK_Art::Keine_Zahl: break;
    }
    return Fehlschlag{Fehlerart::Ungueltig, "MAK-Wert ist keine Zahl: " + Zitiert(text)};
}

} // namespace

Versuch<MAK_Angabe> MAK_Lesen(std::string_view feld, const Dezimalregel& regel)
{
    const std::string_view text = Getrimmt(feld);
    MAK_Angabe angabe;
    double wert = 0.0;
    const MAK_Art art = MAK_Einordnen(text, regel.zeichen, wert, &angabe.fraktion);
    // A limit sign, a foreign unit or a wrong separator is reported for the field as a whole;
    // cutting it up would not make it readable.
    if (art != MAK_Art::Keine_Zahl) {
        const Versuch<double> gelesen = MAK_Wert(art, wert, text, regel);
        if (!gelesen)
            return gelesen.Grund();
        angabe.wert = *gelesen;
        return angabe;
    }
    // For "10 E / 1,25 A" the attempt above has already put the closing 'A' into
    // `angabe.fraktion`. The first round of the loop overwrites it with the mark of the first
    // value.
    const MAK_Teile teile = MAK_Zerlegen(text);
    std::size_t genommen = 0;
    for (std::size_t i = 0; i < teile.anzahl; ++i) {
        char fraktion = 0;
        const MAK_Art teilart = MAK_Einordnen(teile.werte[i], regel.zeichen, wert, &fraktion);
        const Versuch<double> gelesen = MAK_Wert(teilart, wert, teile.werte[i], regel);
        // One unreadable value refuses the field, even if the other could be read.
        if (!gelesen)
            return gelesen.Grund();
        // Value, mark and index change together, so they describe the same part. "10 E / 1,25 A"
        // starts with 10 and 'E', then 1.25 is lower and takes over with 'A' and index 1. Of two
        // equal values the first stays.
        if (i == 0 || *gelesen < angabe.wert) {
            angabe.wert = *gelesen;
            angabe.fraktion = fraktion;
            genommen = i;
        }
    }
    angabe.anmerkung = teile.anmerkung;
    if (teile.anzahl == 2)
        angabe.genommen = teile.werte[genommen];
    return angabe;
}

std::optional<double> MAK_Als_Zahl(std::string_view feld, const Dezimalregel& regel)
{
    const std::string_view text = Getrimmt(feld);
    // A lone "-" consists of number bytes and would be read as 0, so fields without a value are
    // excluded first.
    const bool nur_zahl = !Ohne_Angabe(text) && std::all_of(text.begin(), text.end(), [](char c) {
        return Ziffer(c) || c == ',' || c == '.' || c == '+' || c == '-' || c == 'e' || c == 'E';
    });
    if (!nur_zahl)
        return std::nullopt;
    // A negative number gives nothing here, as MAK_Pruefen refuses it. Formelschutz_Noetig
    // therefore has the amount behind the sign read, not the signed text.
    const Versuch<MAK_Angabe> angabe = MAK_Lesen(text, regel);
    return angabe ? std::optional<double>(angabe->wert) : std::nullopt;
}

bool MAK_Lesbar(std::string_view feld, Dezimalzeichen zeichen)
{
    const std::string_view text = Getrimmt(feld);
    double wert = 0.0;
    // Must take the same steps as MAK_Lesen: the field whole, and its parts only after Keine_Zahl.
    // Otherwise a convention could be chosen under which the fields cannot be read.
    const MAK_Art art = MAK_Einordnen(text, zeichen, wert);
    // A true answer does not settle the convention: "1.200" is readable with a comma (1200) and
    // with a point (1.2), and a field without a value is readable under both.
    if (art != MAK_Art::Keine_Zahl)
        return art == MAK_Art::Zahl;
    const MAK_Teile teile = MAK_Zerlegen(text);
    // Stops at `anzahl`, because an unset second entry would count as an empty field and so as
    // readable.
    return std::all_of(teile.werte.begin(), teile.werte.begin() + static_cast<std::ptrdiff_t>(teile.anzahl),
                       [&](std::string_view teil) { return MAK_Einordnen(teil, zeichen, wert) == MAK_Art::Zahl; });
}

namespace {

struct Kategorie {
    std::string_view name;
    int klasse;
    std::initializer_list<std::string_view> schreibweisen; // as keys, without dots
};

// Carc. 2 has a single spelling on purpose of the rules below: a bare 2 is EU class 2, and K2 is
// ambiguous. With "k2" listed here, EU_Lesen would give 3 before it reached its refusal.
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
    // Keys keep their dots, while the table is written without: "Carc. 1B" becomes "carc.1b" and
    // then "carc1b".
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
    // The name lies in the constant table, so the view outlives the field it was found for.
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
    // Has to come before the tests further down, which would refuse "1A", "1B", "K1A" and "K1B" as
    // categories of the German lists.
    if (const Kategorie* kategorie = CLP_Suchen(text))
        return kategorie->klasse;
    const std::string s = Schluessel(text);
    // The German categories K1 and K3 mean classes 1 and 3 in every list; K2
    // was class 2 in the old lists and is class 3 (Carc. 2) in the new.
    if (s == "k1" || s == "k3")
        return s[1] - '0';
    if (s == "k2")
        return Fehlschlag{
            Fehlerart::Ungueltig,
            "EU-Klasse " + Zitiert(text) +
                " ist mehrdeutig: K2 war in den alten deutschen Listen EU-Klasse 2, in den neuen (nach CLP) "
                "ist es Carc. 2, EU-Klasse 3; bitte 2 oder 3 angeben, oder Carc. 1B oder Carc. 2"};
    // The categories of the German lists otherwise: not guessed at.
    const bool kategorie = s.rfind("carc", 0) == 0 || s.rfind("kat", 0) == 0 ||
                           (s.size() >= 2 && s[0] == 'k' && Ziffer(s[1])) ||
                           (s.size() == 2 && Ziffer(s[0]) && (s[1] == 'a' || s[1] == 'b'));
    // Catches what is left in the form of a category, such as "Carc. 3", "Kat. 2", "K4" or "2A".
    // It is refused either way; the test only chooses the message that explains more.
    if (kategorie)
        return Fehlschlag{
            Fehlerart::Ungueltig,
            "EU-Klasse " + Zitiert(text) +
                " ist eine Kategorie, die alte und neue deutsche Listen verschieden meinen; gefragt ist die "
                "Klasse nach Richtlinie 67/548/EWG (0, 1, 2 oder 3) oder die Kategorie nach CLP (Carc. 1A, "
                "Carc. 1B, Carc. 2)"};
    return Fehlschlag{Fehlerart::Ungueltig, "EU-Klasse ist nicht 0, 1, 2 oder 3: " + Zitiert(text)};
}

namespace {

bool Allgemein_Wassergefaehrdend(std::string_view schluessel)
{
    // Expects a key from Schluessel, not the raw field. WGK_Lesen and WGK_Allgemein both ask here,
    // so the class 3 and the mark that explains it rest on the same spellings.
    return schluessel == "awg" || schluessel == "allgemeinwassergefährdend";
}

} // namespace

Versuch<int> WGK_Lesen(std::string_view feld)
{
    const std::string_view text = Getrimmt(feld);
    int klasse = 0;
    // For a field without a value the second test is skipped and `klasse` is still 0.
    if (Ohne_Angabe(text) || Klasse_Lesen(text, klasse))
        return klasse;
    const std::string schluessel = Schluessel(text);
    if (schluessel == "nwg" || schluessel == "nichtwassergefährdend")
        return 0;
    // A view into `schluessel`, which must stay unchanged while it is used. "WGK 2" has the key
    // "wgk2" and leaves "2" for Klasse_Lesen.
    std::string_view ohne_wgk = schluessel;
    if (ohne_wgk.rfind("wgk", 0) == 0)
        ohne_wgk.remove_prefix(3);
    if (Klasse_Lesen(ohne_wgk, klasse))
        return klasse;
    // From here on this 3 looks like a stated class 3; a caller that has to tell them apart asks
    // WGK_Allgemein with the same field.
    if (Allgemein_Wassergefaehrdend(schluessel))
        return 3;
    return Fehlschlag{Fehlerart::Ungueltig, "WGK ist nicht 0, 1, 2 oder 3: " + Zitiert(text)};
}

bool WGK_Allgemein(std::string_view feld)
{
    const std::string_view text = Getrimmt(feld);
    // The length and the first letter rule out digits and "WGK 2" before a key is built; both
    // spellings begin with a. The length test also keeps `text[0]` within the text.
    return text.size() >= 3 && (text[0] == 'a' || text[0] == 'A') && Allgemein_Wassergefaehrdend(Schluessel(text));
}
