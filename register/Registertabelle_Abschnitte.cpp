// Filling a register table in place, section by section, on several
// threads at once (Registertabelle::Platz_Machen).

#include "register/Registertabelle.h"

#include <algorithm>

void Registertabelle::Platz_Machen(std::uint64_t zeilen, std::uint64_t bytes, Blockhinweis hinweis)
{
    // Made without a value, the room is left as it comes, untouched: each
    // block as large as it has to be, for a large page partly used is all
    // of it in memory. The text has an eighth more for the rows whose place
    // is full, which stays untouched where none is; the platform learns of
    // the room made alone, lest the large page the text ends in be taken
    // whole for a few bytes.
    zeilen_.reserve(zeilen);
    zeilen_.resize(zeilen);
    for (auto& werte : werte_) {
        werte.reserve(zeilen);
        werte.resize(zeilen);
    }
    text_.reserve(bytes + bytes / 8);
    text_.resize(bytes);
    if (!hinweis)
        return;
    const auto block = [hinweis](auto& vektor) { hinweis(vektor.data(), vektor.size() * sizeof(*vektor.data())); };
    block(text_);
    block(zeilen_);
    for (auto& werte : werte_)
        block(werte);
}

Registertabelle::Abschnitt Registertabelle::Abschnitt_Fuellen(std::size_t erste, std::size_t zeilen, std::uint64_t von,
                                                              std::uint64_t bis)
{
    return {*this, erste, zeilen, von, bis};
}

Registertabelle::Abschnitt::Abschnitt(Registertabelle& tabelle, std::size_t erste, std::size_t zeilen,
                                      std::uint64_t von, std::uint64_t bis)
    : tabelle_(&tabelle), naechste_(erste), ende_(std::min(erste + zeilen, tabelle.zeilen_.size())),
      schreibstelle_(std::min<std::uint64_t>(von, tabelle.text_.size())),
      text_ende_(std::min<std::uint64_t>(bis, tabelle.text_.size()))
{
}

void Registertabelle::Abschnitt::Anhaengen(const Rohzeile& roh, const Zeilenergebnis& ergebnis)
{
    if (naechste_ == ende_) {
        zu_viele_ = true;
        return;
    }
    const std::size_t zeile = naechste_++;
    if (quellzeilen_.empty() || letzte_quellzeile_ + 1 != roh.zeile)
        quellzeilen_.emplace_back(zeile, roh.zeile);
    letzte_quellzeile_ = roh.zeile;
    Eintrag eintrag{};
    eintrag.art = Ungewertet;
    const Blockmass mass = Block_Messen(eintrag, roh);
    char* ziel = nullptr;
    if (text_ende_ - schreibstelle_ >= mass.bytes) {
        eintrag.block = schreibstelle_;
        ziel = tabelle_->text_.data() + schreibstelle_;
        schreibstelle_ += mass.bytes;
    } else {
        uebergelaufen_.emplace_back(zeile, ueberlauf_.size());
        ueberlauf_.resize(ueberlauf_.size() + mass.bytes);
        ziel = ueberlauf_.data() + uebergelaufen_.back().second;
    }
    Block_Schreiben(ziel, eintrag, roh, mass);
    tabelle_->zeilen_[zeile] = eintrag;
    ++anzahl_[Ungewertet];
    ausgelassen_ += roh.ausgelassen;
    tabelle_->Ergebnis_Setzen(zeile, ergebnis, anzahl_, mit_luecken_);
}

Versuch<void> Registertabelle::Uebernehmen(Abschnitt abschnitt)
{
    if (abschnitt.zu_viele_ || abschnitt.naechste_ != abschnitt.ende_)
        return Fehlschlag{Fehlerart::Geaendert,
                          "Die Zeilen eines Abschnitts sind nicht die, für die Platz gemacht war"};
    for (const auto& [zeile, quellzeile] : abschnitt.quellzeilen_)
        if (quellzeilen_.empty() || zeile == 0 || Quellzeile(zeile - 1) + 1 != quellzeile)
            quellzeilen_.emplace_back(zeile, quellzeile);
    for (std::size_t art = 0; art < anzahl_.size(); ++art)
        anzahl_[art] += abschnitt.anzahl_[art];
    mit_luecken_ += abschnitt.mit_luecken_;
    ausgelassen_ += abschnitt.ausgelassen_;
    if (!abschnitt.uebergelaufen_.empty())
        ueberlaeufe_.emplace_back(std::move(abschnitt.ueberlauf_), std::move(abschnitt.uebergelaufen_));
    return {};
}

void Registertabelle::Abschnitte_Beenden()
{
    for (const auto& [ueberlauf, zeilen] : ueberlaeufe_) {
        const std::uint64_t basis = text_.size();
        text_.insert(text_.end(), ueberlauf.begin(), ueberlauf.end());
        for (const auto& [zeile, stelle] : zeilen)
            zeilen_[zeile].block = basis + stelle;
    }
    ueberlaeufe_.clear();
}
