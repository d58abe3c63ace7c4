/*
 * Rates a list of H-statements by R-phrases and words the reason for each choice in German. The
 * flags for categories and acute toxicity are first merged over the whole list; a statement with
 * category rows then takes the first row those flags satisfy, and otherwise falls back on its own
 * R-phrases. Both functions that return indices share this choice through R_Des_Satzes, while the
 * reasons repeat it through Kategorie_Fuer, so the two paths must change together or a reason will
 * no longer match its rating.
 */
#include "register/H_Ableitung.h"

#include "register/H_Verzeichnis.h"

#include <algorithm>

namespace {

std::string R_Liste(const TH_Satz& satz)
{
    std::string liste;
    for (const std::string_view r : satz.R)
        if (!r.empty())
            liste += (liste.empty() ? "" : ", ") + std::string(r);
    return liste;
}

// What the statements themselves say of acute toxicity, with the categories
// given.
std::uint8_t Alle_Merkmale(const H_Angaben& h)
{
    std::uint8_t merkmale = h.merkmale;
    for (const int i : h.saetze)
        merkmale |= H_Eintraege().akut[static_cast<std::size_t>(i)];
    return merkmale;
}

// The row of H_Kategorien that holds for statement `i`: the first in the
// table's order, which lists the graver category first. -1 where none does.
int Kategorie_Fuer(int i, std::uint8_t merkmale)
{
    const auto [von, bis] = H_Eintraege().kategorien[static_cast<std::size_t>(i)];
    for (std::size_t k = von; k < bis; ++k) {
        const TH_Kategorie& kategorie = H_Kategorien[k];
        // The acute conditions look at the whole substance, not at statement `i` alone. With flags
        // for both category 3 and category 1 or 2 set, Akut_3_Ohne_1_2 fails and Akut_1_2 holds,
        // so the graver finding decides.
        const bool gilt = [&] {
            switch (kategorie.Art) {
            case Kategoriebedingung::Merkmal: return (merkmale & kategorie.merkmal) != 0;
            case Kategoriebedingung::Akut_3_Ohne_1_2:
                return (merkmale & Akut_Toxisch_3) != 0 && (merkmale & Akut_Toxisch_1_2) == 0;
            case Kategoriebedingung::Akut_1_2: return (merkmale & Akut_Toxisch_1_2) != 0;
            }
            return false;
        }();
        if (gilt)
            return static_cast<int>(k);
    }
    return -1;
}

// The statements among `h` that say acute toxicity of `merkmal`: "H301,
// H331"; "Einstufung" where only the column of classes says so.
std::string Akut_Belege(const H_Angaben& h, std::uint8_t merkmal)
{
    std::string belege;
    for (const int i : h.saetze)
        if (H_Eintraege().akut[static_cast<std::size_t>(i)] == merkmal)
            belege += (belege.empty() ? "" : ", ") + std::string(H_Saetze[static_cast<std::size_t>(i)].Code);
    // No statement matches when the flag came only from h.merkmale, so the reason then points to
    // the classification instead.
    return belege.empty() ? "laut Einstufung" : belege;
}

// `k` must be what Kategorie_Fuer returned for `i` with the flags of this same `h`; otherwise the
// evidence named would not support the row. A negative `k` means that no row held.
std::string Kategoriebegruendung(const H_Angaben& h, int i, int k)
{
    const TH_Satz& satz = H_Saetze[static_cast<std::size_t>(i)];
    const std::string code(satz.Code);
    if (k < 0)
        return code + " → " + R_Liste(satz) + " (ungünstigste Entsprechung; keine Kategorie angegeben)";
    const TH_Kategorie& kategorie = H_Kategorien[static_cast<std::size_t>(k)];
    const std::string r(kategorie.R);
    switch (kategorie.Art) {
    case Kategoriebedingung::Merkmal:
        return code + " (" + std::string(kategorie.Bedingung) + ") → " + r +
               (kategorie.Grundlage.starts_with("A7")
                    ? " (CLP Anhang VII)"
                    : " (nächste Entsprechung; die Kategorie gab es nach 67/548/EWG nicht)");
    case Kategoriebedingung::Akut_3_Ohne_1_2:
        return code + " → " + r + " (CLP Anhang VII; daneben Acute Tox. 3: " + Akut_Belege(h, Akut_Toxisch_3) +
               ", keine Acute Tox. 1 oder 2)";
    case Kategoriebedingung::Akut_1_2: break;
    }
    return code + " → " + r + " (CLP Anhang VII; daneben Acute Tox. 1 oder 2: " + Akut_Belege(h, Akut_Toxisch_1_2) +
           ")";
}

// The R-phrases statement `i` is rated by, each handed to `aufnehmen`:
// that of the category given, else its own.
template <class Aufnehmen> void R_Des_Satzes(int i, std::uint8_t merkmale, Aufnehmen&& aufnehmen)
{
    const H_Verzeichnis& eintraege = H_Eintraege();
    // kategorie_r runs parallel to H_Kategorien, so the row number serves as index into both. A
    // row that holds replaces the statement's own R-phrases entirely.
    if (const int k = eintraege.Mit_Kategorien(i) ? Kategorie_Fuer(i, merkmale) : -1; k >= 0) {
        aufnehmen(eintraege.kategorie_r[static_cast<std::size_t>(k)]);
        return;
    }
    for (const int index : eintraege.r[static_cast<std::size_t>(i)])
        if (index != 0)
            aufnehmen(index);
}

bool Mit_H410(const H_Angaben& h)
{
    return std::find(h.saetze.begin(), h.saetze.end(), H_Eintraege().h410) != h.saetze.end();
}

} // namespace

void R_Saetze_Ableiten(const H_Angaben& h, std::vector<int>& r)
{
    r.clear();
    const bool mit_h410 = Mit_H410(h);
    // Collected before the loop because a statement late in the list can decide the category of an
    // earlier one.
    const std::uint8_t merkmale = Alle_Merkmale(h);
    for (const int i : h.saetze) {
        if (mit_h410 && i == H_Eintraege().h400)
            continue;
        R_Des_Satzes(i, merkmale, [&r](int index) {
            if (std::find(r.begin(), r.end(), index) == r.end())
                r.push_back(index);
        });
    }
}

std::vector<int> R_Saetze_Des_Satzes(const H_Angaben& h, std::size_t stelle)
{
    // A `stelle` past the end throws std::out_of_range.
    const int i = h.saetze.at(stelle);
    std::vector<int> r;
    // R_Saetze_Ableiten skips H400 here, since H410 already adds the phrase; a caller asking about
    // H400 alone still needs an answer, so H410's is looked up in its place.
    R_Des_Satzes(Mit_H410(h) && i == H_Eintraege().h400 ? H_Eintraege().h410 : i, Alle_Merkmale(h),
                 [&r](int index) { r.push_back(index); });
    return r;
}

std::vector<std::string> Ableitung_Begruenden(const H_Angaben& h)
{
    const bool mit_h410 = Mit_H410(h);
    const std::uint8_t merkmale = Alle_Merkmale(h);
    std::vector<std::string> saetze;
    // Every path through the loop appends exactly one text, so that the result at a place belongs
    // to h.saetze at that place; Gefahrenhinweise pairs the two by index.
    for (const int i : h.saetze) {
        const TH_Satz& satz = H_Saetze[static_cast<std::size_t>(i)];
        const std::string code(satz.Code);
        if (mit_h410 && satz.Code == "H400") {
            saetze.push_back(code + ": mit H410 zusammen R50/53 (CLP Anhang VII)");
            continue;
        }
        // Must come before the switch on Beziehung, whose texts list all of the statement's own
        // R-phrases and would hide that a category narrowed them to one.
        if (H_Eintraege().Mit_Kategorien(i)) {
            saetze.push_back(Kategoriebegruendung(h, i, Kategorie_Fuer(i, merkmale)));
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
