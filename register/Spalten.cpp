/*
 * Maps the columns of a register's header to the roles the rating needs. One table holds each
 * role's title, word and known names; header names and user words are turned into keys before they
 * are compared with it. A single search takes the user's choices first and then recognises the
 * remaining columns by name, collecting places, a limit value given in ppm and the first error.
 * The lenient entry point turns that result into columns whatever went wrong, the strict one
 * refuses on an error or when no column to rate by is there. Helpers list what a rating will lack
 * and convert between column letters and zero-based places.
 */
#include "register/Spalten.h"

#include "register/Kodierung.h"
#include "register/Meldungen.h"

#include <algorithm>
#include <vector>

namespace {

// The lists only point to their elements, which live as long as the table they are written in.
// Copying such an object copies no elements, so it is handed out by reference.
struct Rollenangaben {
    // The title is for messages about a choice, the word for short lists and for naming the role
    // on the command line.
    std::string_view titel;
    std::string_view wort;
    // Compared with the user's word only, never with a header: "r" picks the R-phrases when typed,
    // but a column headed "R" is not recognised by it.
    std::initializer_list<std::string_view> kurz;  // further words the command line takes, as keys
    std::initializer_list<std::string_view> namen; // as the messages list them
    // Compared as they stand, so an entry must already be in the form Kopfschluessel yields; a
    // capital, blank, dot or colon would keep it from ever matching. The names in the list above
    // are converted at each comparison instead.
    std::initializer_list<std::string_view> auch;  // further names found, as keys
};

// In the order of Rolle. Names are found as their keys (Kopfschluessel);
// MAK's also with a unit behind (Grenzwertrang).
const Rollenangaben Angaben[] = {
    {"Stoffname",
     "Name",
     {"stoff", "stoffname", "bezeichnung"},
     {"Stoff", "Stoffname", "Stoffbezeichnung", "Bezeichnung", "Name", "Produkt", "Produktname", "Produktbezeichnung",
      "Handelsname", "Arbeitsstoff", "Gefahrstoff"},
     {"stoff/produkt", "substanz", "chemikalie"}},
    {"CAS-Nummer",
     "CAS",
     {"cas-nr", "cas-nummer"},
     {"CAS", "CAS-Nr.", "CAS-Nummer", "CAS-No."},
     {"casnr", "casnummer", "casno", "cas-number"}},
    {"MAK/AGW (mg/m³)",
     "MAK",
     {"agw"},
     {"MAK", "MAK-Wert", "MAK [mg/m³]", "AGW", "AGW (mg/m³)", "Arbeitsplatzgrenzwert", "Grenzwert (mg/m³)"},
     {}},
    {"EU-Klasse (krebserzeugend)",
     "EU",
     {"eu-klasse", "carc"},
     {"EU", "EU-Klasse", "EU-Kanzerogenität", "Kanzerogenität", "Krebserzeugend (EU)", "K-Kategorie", "Carc."},
     {"eu-kanzerogenitaet", "kanzerogenitaet", "karzinogenität", "krebserzeugend", "carc-kategorie"}},
    {"WGK",
     "WGK",
     {},
     {"WGK", "WGK (AwSV)", "Wassergefährdungsklasse"},
     {"wgk(vwvws)", "wassergefaehrdungsklasse", "wassergefährdungsklasse(awsv)"}},
    {"R-Sätze", "R-Sätze", {"r", "r-saetze"}, {"R-Sätze", "R-Saetze", "R-Satz"}, {"r-sätze(67/548/ewg)"}},
    {"H-Sätze",
     "H-Sätze",
     {"h", "h-saetze"},
     {"H-Sätze", "H-Sätze (CLP)", "Gefahrenhinweise", "H- und EUH-Sätze"},
     {"h-saetze", "h-satz", "h-saetze(clp)", "h-/euh-sätze", "h-undeuh-saetze", "gefahrenhinweise(h-sätze)"}},
    {"EUH-Sätze (ergänzend)",
     "EUH-Sätze",
     {"euh", "euh-saetze"},
     {"EUH-Sätze", "EUH", "EUH-Hinweise", "Ergänzende Gefahrenmerkmale"},
     {"euh-saetze", "euh-satz", "ergänzendegefahrenhinweise", "ergaenzendegefahrenmerkmale"}},
    {"KMR-Einstufung (K, M, R)",
     "KMR",
     {"cmr", "kmr-einstufung", "cmr-einstufung"},
     {"CMR", "KMR", "CMR-Einstufung", "KMR-Einstufung", "CMR-Kategorie"},
     {"kmr-kategorie", "cmr-eigenschaften", "kmr-eigenschaften", "kmr-stoff", "cmr-stoff"}},
    {"Einstufung (CLP-Klassen)",
     "Einstufung",
     {"clp", "klassen"},
     {"Einstufung", "Einstufung (CLP)", "Gefahrenklassen"},
     {"gefahrenklasse", "gefahrenklassenund-kategorien", "gefahrenklasseund-kategorie", "einstufung(ghs)"}},
};

const Rollenangaben& Von(Rolle rolle)
{
    // The enum's value is the index and nothing checks it: a new role needs its row at the same
    // position in the table.
    return Angaben[static_cast<std::size_t>(rolle)];
}

// A header name as names compare: case, blanks, dots and colons left out.
std::string Kopfschluessel(std::string_view name)
{
    std::string schluessel = Schluessel(name);
    // With the dots gone, "CAS-Nr." and "CAS-Nr" both become "cas-nr". Hyphens and brackets stay,
    // which is why the table carries spellings with and without them.
    std::erase_if(schluessel, [](char c) { return c == '.' || c == ':'; });
    return schluessel;
}

bool Eines_Von(std::string_view schluessel, std::initializer_list<std::string_view> namen)
{
    return std::find(namen.begin(), namen.end(), schluessel) != namen.end();
}

// A limit value's column: its rank (0 MAK, 1 AGW, 2 another name of a limit
// value), in mg/m³ or without a unit; -1 for any other column, and for one
// in ppm.
int Grenzwertrang(std::string_view s, bool& ppm)
{
    // "MAK-Wert [mg/m³]" arrives as "mak-wert[mg/m³]": "mak" gives rank 0 and is cut off, "-wert"
    // goes next, and the rest "[mg/m³]" is a known unit, so 0 is returned. "mak-liste" leaves
    // "-liste", which is none, and gives -1.
    int rang = -1;
    for (const auto& [wort, r] :
         {std::pair<std::string_view, int>{"mak", 0}, {"agw", 1}, {"arbeitsplatzgrenzwert", 2}, {"grenzwert", 2}}) {
        if (s.starts_with(wort)) {
            rang = r;
            s.remove_prefix(wort.size());
            break;
        }
    }
    if (rang < 0)
        return -1;
    if (s.starts_with("-wert"))
        s.remove_prefix(5);
    else if (s.starts_with("wert"))
        s.remove_prefix(4);
    // Tested apart from the accepted units so that the caller can tell a limit value in the wrong
    // unit from an unrelated column. The flag is only set here, never cleared; the caller has to
    // start it at false.
    if (s.find("ppm") != std::string_view::npos || s.find("ml/m") != std::string_view::npos) {
        ppm = true;
        return -1;
    }
    return Eines_Von(s, {"", "[mg/m³]", "[mg/m3]", "(mg/m³)", "(mg/m3)", "mg/m³", "mg/m3", "inmg/m³", "inmg/m3"}) ? rang
                                                                                                                  : -1;
}

// The rank only tells limit value columns apart, the smaller one winning; every other role has 0.
struct Erkannt {
    std::optional<Rolle> rolle;
    int rang = 0;
};

Erkannt Erkennen_Von(std::string_view name, bool& ppm)
{
    const std::string s = Kopfschluessel(name);
    // Limit values go first and by their own rule, for a unit may follow the name. The loop below
    // therefore leaves MAK out, and a limit value in ppm does not come back as MAK through the
    // table.
    if (const int rang = Grenzwertrang(s, ppm); rang >= 0)
        return {Rolle::MAK, rang};
    for (const Rolle rolle : Alle_Rollen) {
        const Rollenangaben& angaben = Von(rolle);
        if (rolle != Rolle::MAK &&
            (Eines_Von(s, angaben.auch) ||
             std::any_of(angaben.namen.begin(), angaben.namen.end(),
                         [&s](std::string_view bekannt) { return s == Kopfschluessel(bekannt); })))
            return {rolle, 0};
    }
    return {};
}

// A name as it stands, or as it was before a program read its UTF-8 as
// Windows-1252 ("R-SÃ¤tze" for "R-Sätze").
Erkannt Erkennen(std::string_view name, bool& ppm)
{
    const Erkannt erkannt = Erkennen_Von(name, ppm);
    if (erkannt.rolle)
        return erkannt;
    // Tried only when the name as it stands gave no role, so a readable name is never
    // reinterpreted. Either reading may set the ppm flag.
    const std::optional<std::string> vorher = Zweifach_Kodiert(name);
    return vorher ? Erkennen_Von(*vorher, ppm) : erkannt;
}

// Roles whose columns are rated: two of one rank leave open which counts.
bool Bewertet(Rolle rolle)
{
    // For name and CAS number a second column is no error: the first one found is kept.
    return rolle != Rolle::Name && rolle != Rolle::CAS;
}

// Roles a register is rated by: one of them at least must have a column.
// The column of classes only decides between R-phrases.
bool Traegt_Bewertung(Rolle rolle)
{
    return Bewertet(rolle) && rolle != Rolle::Einstufung;
}

std::string Namensliste(Rolle rolle)
{
    std::string liste;
    for (const std::string_view name : Von(rolle).namen)
        liste += (liste.empty() ? "" : ", ") + std::string(name);
    return liste;
}

} // namespace

std::string_view Rollentitel(Rolle rolle)
{
    return Von(rolle).titel;
}

std::string_view Rollenwort(Rolle rolle)
{
    return Von(rolle).wort;
}

// Takes a role's own word or one of its short words, so "AGW" and "MAK" both give MAK. The longer
// header names are not accepted here unless they are among those words.
std::optional<Rolle> Rolle_Von(std::string_view wort)
{
    const std::string s = Kopfschluessel(wort);
    for (const Rolle rolle : Alle_Rollen)
        if (s == Kopfschluessel(Von(rolle).wort) || Eines_Von(s, Von(rolle).kurz))
            return rolle;
    return std::nullopt;
}

std::size_t& Spalten::operator[](Rolle rolle)
{
    switch (rolle) {
    case Rolle::Name: return name;
    case Rolle::CAS: return cas;
    case Rolle::MAK: return mak;
    case Rolle::EU: return eu;
    case Rolle::WGK: return wgk;
    case Rolle::R_Saetze: return r_saetze;
    case Rolle::H_Saetze: return h_saetze;
    case Rolle::EUH_Saetze: return euh_saetze;
    case Rolle::KMR_Einstufung: return kmr_einstufung;
    // Leaves the switch rather than returning, so that the function ends in a return on every
    // path.
    case Rolle::Einstufung: break;
    }
    return einstufung;
}

std::size_t Spalten::operator[](Rolle rolle) const
{
    // Casting const away is harmless here: the other overload only picks a member and writes
    // nothing, and the result leaves as a copy.
    return const_cast<Spalten&>(*this)[rolle];
}

namespace {

// What a header tells of its roles: the column of each found (Keine_Spalte
// where the user said there is none), whether a limit value stood only in
// ppm, and what makes the header unusable whatever else is found.
struct Suche {
    std::array<std::optional<std::size_t>, Alle_Rollen.size()> gefunden;
    std::optional<std::size_t> ppm; // the first limit value's column in ppm
    // Only the first error is kept; the search still runs to its end, so that a proposal can show
    // the other columns.
    std::optional<std::string> fehler;
};

// The column the user named for `rolle`: by its place, by its name where
// that stands once, or by its letters where no column has that name.
Versuch<std::size_t> Gewaehlte_Spalte(std::span<const std::string_view> kopf, const Spaltenangabe& angabe, Rolle rolle)
{
    const std::string titel(Rollentitel(rolle));
    const std::string schluessel = Kopfschluessel(angabe.kopf);
    // A place outranks a name. If both are given, the name must also stand at that place, which
    // catches a choice made for a header whose columns have since moved.
    if (angabe.stelle) {
        if (*angabe.stelle >= kopf.size())
            return Fehlschlag{Fehlerart::Fehlende_Spalte,
                              "Die Kopfzeile hat keine " + Spaltenort(*angabe.stelle) + " für " + titel};
        if (!angabe.kopf.empty() && Kopfschluessel(kopf[*angabe.stelle]) != schluessel)
            return Fehlschlag{Fehlerart::Fehlende_Spalte, "In " + Spaltenort(*angabe.stelle) + " steht „" +
                                                              std::string(kopf[*angabe.stelle]) + "“, nicht „" +
                                                              angabe.kopf + "“ für " + titel};
        return *angabe.stelle;
    }
    std::vector<std::size_t> stellen;
    for (std::size_t i = 0; i < kopf.size(); ++i)
        if (Kopfschluessel(kopf[i]) == schluessel)
            stellen.push_back(i);
    if (stellen.size() == 1)
        return stellen.front();
    // Letters count only when no header has that name: "C" means the column headed "C" if there is
    // one, and otherwise the third, place 2. The text goes in unconverted, since Spaltenstelle
    // takes capitals only.
    if (stellen.empty()) {
        if (const std::optional<std::size_t> stelle = Spaltenstelle(angabe.kopf); stelle && *stelle < kopf.size())
            return *stelle;
        return Fehlschlag{Fehlerart::Fehlende_Spalte,
                          "Die Kopfzeile hat keine Spalte „" + angabe.kopf + "“ für " + titel};
    }
    // Joined as in a sentence: commas between the places, " und " before the last.
    std::string orte;
    for (std::size_t i = 0; i < stellen.size(); ++i)
        orte += (i == 0 ? "" : i + 1 == stellen.size() ? " und " : ", ") + Spaltenort(stellen[i]);
    // How to name it by its place is the program's to say.
    return Fehlschlag{Fehlerart::Fehlende_Spalte, "„" + angabe.kopf + "“ steht " + std::to_string(stellen.size()) +
                                                      "-mal in der Kopfzeile (" + orte + "); welche " + titel +
                                                      " hält, sagt ihre Stelle"};
}

// Fills the roles in two passes, the user's choices and then the names. An error is recorded
// rather than returned, and what was found stays usable beside it.
Suche Suchen(std::span<const std::string_view> kopf, const Spaltenwahl& wahl)
{
    Suche suche;
    std::array<int, Alle_Rollen.size()> raenge{};
    std::vector<bool> vergeben(kopf.size());

    // The user's word first.
    std::vector<std::optional<Rolle>> gewaehlt_fuer(kopf.size());
    for (const Rolle rolle : Alle_Rollen) {
        const std::optional<Spaltenangabe>& angabe = wahl[rolle];
        if (!angabe)
            continue;
        auto& spalte = suche.gefunden[static_cast<std::size_t>(rolle)];
        // Set before the choice is looked at, so that "no column" is an answer of its own,
        // distinct from a role nobody found.
        spalte = Keine_Spalte;
        if (angabe->Keine())
            continue;
        const Versuch<std::size_t> gefunden = Gewaehlte_Spalte(kopf, *angabe, rolle);
        if (!gefunden) {
            suche.fehler = suche.fehler.value_or(gefunden.Meldung());
            // The role is left without a column. The second pass does not fill it either, for it
            // skips each role the user spoke about, so a mistyped choice is not silently replaced
            // by a guess.
            spalte.reset();
            continue;
        }
        spalte = *gefunden;
        if (const std::optional<Rolle> andere = gewaehlt_fuer[*gefunden]; andere && !suche.fehler)
            suche.fehler = "Die Spalte „" + std::string(kopf[*gefunden]) + "“ (" + Spaltenort(*gefunden) +
                           ") ist für " + std::string(Rollentitel(*andere)) + " und für " +
                           std::string(Rollentitel(rolle)) + " gewählt; eine Spalte hält nur eine Angabe";
        gewaehlt_fuer[*gefunden] = rolle;
        // A chosen column is not recognised again by its name: a column headed "WGK" but chosen
        // for another role does not also become the WGK column, nor is a chosen one reported as
        // being in ppm.
        vergeben[*gefunden] = true;
    }

    for (std::size_t i = 0; i < kopf.size(); ++i) {
        if (vergeben[i])
            continue;
        bool ppm = false;
        const Erkannt erkannt = Erkennen(kopf[i], ppm);
        if (ppm && !suche.ppm)
            suche.ppm = i;
        if (!erkannt.rolle || wahl[*erkannt.rolle])
            continue;
        const auto r = static_cast<std::size_t>(*erkannt.rolle);
        auto& spalte = suche.gefunden[r];
        // A better rank replaces the column found before: "Grenzwert" (2) at place 1 gives way to
        // "MAK" (0) at place 4, and an "AGW" (1) after that changes nothing. The stored rank is
        // read only once a column is set, so its initial 0 does no harm.
        if (!spalte || erkannt.rang < raenge[r]) {
            spalte = i;
            raenge[r] = erkannt.rang;
        } else if (erkannt.rang == raenge[r] && Bewertet(*erkannt.rolle) && !suche.fehler) {
            // Two columns of one meaning leave open which one counts.
            suche.fehler = "Die Kopfzeile hat zwei Spalten für " + std::string(Rollenwort(*erkannt.rolle)) + ": „" +
                           std::string(kopf[*spalte]) + "“ und „" + std::string(kopf[i]) +
                           "“; bitte eine davon umbenennen oder die Spalten zuordnen";
        }
    }
    return suche;
}

Spalten Als_Spalten(const Suche& suche)
{
    Spalten spalten;
    for (const Rolle rolle : Alle_Rollen)
        spalten[rolle] = suche.gefunden[static_cast<std::size_t>(rolle)].value_or(Keine_Spalte);
    // The ppm column is of interest only as the reason why the limit value is missing.
    if (spalten.mak == Keine_Spalte)
        spalten.mak_ppm = suche.ppm.value_or(Keine_Spalte);
    return spalten;
}

} // namespace

// Drops any error of the search: roles left open come back as Keine_Spalte, for the user to fill
// in.
Spalten Spalten_Vorschlagen(std::span<const std::string_view> kopf, const Spaltenwahl& wahl)
{
    return Als_Spalten(Suchen(kopf, wahl));
}

Versuch<Spalten> Spalten_Finden(std::span<const std::string_view> kopf, const Spaltenwahl& wahl)
{
    const Suche suche = Suchen(kopf, wahl);
    if (suche.fehler)
        return Fehlschlag{Fehlerart::Fehlende_Spalte, *suche.fehler};

    // A role counts as missing both when nothing was found and when the user said there is none.
    const auto da = [&](Rolle rolle) {
        const std::optional<std::size_t>& spalte = suche.gefunden[static_cast<std::size_t>(rolle)];
        return spalte && *spalte != Keine_Spalte;
    };
    // One such column is enough, be it only KMR or EUH-Sätze; name, CAS number and classes alone
    // do not make a register that can be rated.
    if (std::any_of(Alle_Rollen.begin(), Alle_Rollen.end(),
                    [&](Rolle rolle) { return Traegt_Bewertung(rolle) && da(rolle); }))
        return Als_Spalten(suche);

    std::string gesucht;
    for (const Rolle rolle : {Rolle::MAK, Rolle::EU, Rolle::WGK, Rolle::R_Saetze, Rolle::H_Saetze})
        gesucht += (gesucht.empty() ? "als " : "; als ") + std::string(Rollenwort(rolle)) + ": " + Namensliste(rolle);
    std::string meldung = "Die Kopfzeile hat keine Spalte MAK, EU, WGK, R-Sätze oder H-Sätze";
    if (suche.ppm)
        meldung +=
            ". Der MAK-Wert steht nur in ppm oder ml/m³; das Verfahren braucht ihn in mg/m³, und umrechnen geht "
            "nur mit der Molmasse des Stoffs";
    // How to assign a column of another name is the program's to say.
    return Fehlschlag{Fehlerart::Fehlende_Spalte, meldung + ". Gesucht " + gesucht};
}

// Tells what a usable header still lacks. Here columns stand in for one another: a KMR column
// makes up for a missing EU class, and any one of the R-, H- and EUH-phrases for the other two.
std::vector<std::string> Fehlende_Angaben(const Spalten& spalten, std::span<const std::string> kopf)
{
    std::vector<std::string> fehlend;
    // The bound also guards the access to the header below.
    if (spalten.mak == Keine_Spalte && spalten.mak_ppm < kopf.size())
        fehlend.push_back("MAK (die Spalte „" + kopf[spalten.mak_ppm] +
                          "“ steht in ppm; das Verfahren braucht mg/m³, umrechnen geht nur mit der Molmasse)");
    else if (spalten.mak == Keine_Spalte)
        fehlend.emplace_back(Rollenwort(Rolle::MAK));
    if (spalten.eu == Keine_Spalte && spalten.kmr_einstufung == Keine_Spalte)
        fehlend.emplace_back(Rollenwort(Rolle::EU));
    if (spalten.wgk == Keine_Spalte)
        fehlend.emplace_back(Rollenwort(Rolle::WGK));
    if (spalten.r_saetze == Keine_Spalte && spalten.h_saetze == Keine_Spalte && spalten.euh_saetze == Keine_Spalte)
        fehlend.emplace_back("R-/H-Sätze");
    return fehlend;
}

std::optional<std::size_t> Spaltenstelle(std::string_view buchstaben)
{
    // The empty text has to go here, or the subtraction at the end would wrap around. Three
    // letters at most keep the number small: "ZZZ" is place 18277.
    if (buchstaben.empty() || buchstaben.size() > 3)
        return std::nullopt;
    std::size_t stelle = 0;
    for (const char c : buchstaben) {
        if (c < 'A' || c > 'Z')
            return std::nullopt;
        // Letters count from 1, not 0, so that "A" and "AA" differ: "Z" gives 26 and place 25,
        // "AA" gives 1 * 26 + 1 = 27 and place 26.
        stelle = stelle * 26 + static_cast<std::size_t>(c - 'A' + 1);
    }
    return stelle - 1;
}

std::string Spaltenort(std::size_t stelle)
{
    // Places are counted from 0 inside and from 1 for the reader: place 0 is shown as #1.
    return "Spalte " + Spaltenname(stelle) + " (#" + std::to_string(stelle + 1) + ")";
}
