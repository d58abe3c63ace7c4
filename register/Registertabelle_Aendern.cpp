// The register as the register window changes it: a field of a row, stored
// anew where its old text lay or behind the others, and a column of its own
// after its last, with every row's fields past the header staying past it.

#include "register/Kodierung.h"
#include "register/Meldungen.h"
#include "register/Registertabelle.h"

#include <utility>

void Registertabelle::Umlegen(std::size_t zeile, const Zeilenaenderung& aendern)
{
    // Copied out first: the new block may take the old one's place.
    std::vector<std::string_view> felder;
    std::vector<Zellwert> werte;
    const Rohzeile alt = Roh(zeile, felder, werte);
    std::vector<std::string> kopie(felder.begin(), felder.end());
    std::string meldung(alt.meldung);
    aendern(kopie, werte, meldung);

    felder.assign(kopie.begin(), kopie.end());
    Rohzeile neu;
    neu.felder = felder;
    neu.werte = werte;
    neu.meldung = meldung;
    neu.zeile = alt.zeile;
    Ablegen(zeilen_[zeile], neu, Blocklaenge(zeilen_[zeile]));
    Zeile_Bewerten(neu, spalten_, *regel_, umgelegt_);
    umgelegt_zeile_ = zeile;
    Ergebnis_Setzen(zeile, umgelegt_);
    if (frei_ > text_.size() / 2)
        Verdichten();
}

// Only once the room left behind is more than the rows hold: one copy of
// the text for edits that wrote as much as the register holds.
void Registertabelle::Verdichten()
{
    std::vector<char, Tabellenspeicher<char>> text;
    text.reserve(text_.size() - frei_);
    for (Eintrag& eintrag : zeilen_) {
        const char* anfang = text_.data() + eintrag.block;
        const std::size_t laenge = Blocklaenge(eintrag);
        eintrag.block = text.size();
        text.insert(text.end(), anfang, anfang + laenge);
    }
    text_ = std::move(text);
    frei_ = 0;
}

std::string Registertabelle::Aendern(std::size_t zeile, std::size_t spalte, std::string_view text)
{
    std::string alter_text;
    const long quellzeile = Quellzeile(zeile);
    Umlegen(zeile, [&](std::vector<std::string>& felder, std::vector<Zellwert>& werte, std::string& meldung) {
        if (felder.size() <= spalte)
            felder.resize(spalte + 1);
        alter_text = std::exchange(felder[spalte], std::string(text));
        if (spalte < werte.size())
            werte[spalte] = {};
        Zellmeldung_Entfernen(meldung, spalte, quellzeile);
    });
    return alter_text;
}

std::size_t Registertabelle::Spalte_Anfuegen(std::string name)
{
    kopf_.push_back(std::move(name));
    // Fields past the old header are no values of the new column.
    Feld_Einschieben(kopf_.size() - 1, true);
    return kopf_.size() - 1;
}

void Registertabelle::Letzte_Spalte_Entfernen()
{
    kopf_.pop_back();
    Feld_Einschieben(kopf_.size(), false);
}

void Registertabelle::Feld_Einschieben(std::size_t spalte, bool einschieben)
{
    const auto an = [spalte](auto& liste) { return liste.begin() + static_cast<std::ptrdiff_t>(spalte); };
    for (std::size_t zeile = 0; zeile < zeilen_.size(); ++zeile) {
        if (Felder(zeile) <= spalte)
            continue;
        Umlegen(zeile, [&](std::vector<std::string>& felder, std::vector<Zellwert>& werte, std::string&) {
            const bool zahlzellen = werte.size() > spalte;
            if (einschieben) {
                felder.insert(an(felder), std::string());
                if (zahlzellen)
                    werte.insert(an(werte), Zellwert{});
            } else {
                felder.erase(an(felder));
                if (zahlzellen)
                    werte.erase(an(werte));
            }
        });
    }
}

std::size_t Registertabelle::Spalte_Namens(std::string_view name) const
{
    const std::string gesucht = Schluessel(name);
    for (std::size_t spalte = 0; spalte < kopf_.size(); ++spalte)
        if (Schluessel(kopf_[spalte]) == gesucht)
            return spalte;
    return Keine_Spalte;
}
