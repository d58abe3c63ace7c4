// The register's own columns as the register window adds one: the last of
// them, with every row's fields past the header staying past it.

#include "register/Kodierung.h"
#include "register/Registertabelle.h"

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
