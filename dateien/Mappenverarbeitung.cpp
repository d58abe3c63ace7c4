#include "dateien/Mappenverarbeitung.h"

#include <algorithm>

namespace {

// The rows of a worksheet tell the register's convention only as they are
// read: they are stored first, then rated once it is decided.
Versuch<std::shared_ptr<Registertabelle>> Blatt_Lesen(Registerleser& leser, const Leseauftrag& auftrag,
                                                      std::uint64_t groesse, const Fortschritt& weiter,
                                                      Lesebefund& befund)
{
    bool abgebrochen = false;
    Dezimalbelege belege;
    Versuch<Registertabelle> gelesen = Tabelle_Lesen(leser, std::nullopt, belege, [&](std::uint64_t verbraucht) {
        const double anteil = groesse ? std::min(1.0, static_cast<double>(verbraucht) / groesse) : 0.0;
        abgebrochen = weiter && !weiter(anteil);
        return !abgebrochen;
    });
    if (!gelesen)
        return gelesen.Grund();
    if (abgebrochen)
        return Fehlschlag{Fehlerart::Abgebrochen, {}};
    befund.kopf = leser.Gelesener_Kopf();
    // A workbook has no field separator; its number cells need no
    // convention.
    befund.konvention = Konvention_Entscheiden(auftrag, ';', &belege);
    befund.regel = Regel(auftrag, befund.konvention);
    gelesen->Bewerten(befund.regel);
    return std::make_shared<Registertabelle>(std::move(*gelesen));
}

// The row of a worksheet that would be its header: the first of its first
// rows with two cells filled (a title above it has one).
std::vector<std::string> Blatt_Kopfzeile(Arbeitsmappe& mappe, int blatt, const Leseauftrag& auftrag)
{
    constexpr int Hoechstens = 50;
    std::unique_ptr<Blattquelle> quelle = mappe.Blatt(blatt, auftrag.anzeige.Fuer_Dateien());
    Rohzeile zeile;
    for (int i = 0; i < Hoechstens; ++i) {
        const Versuch<bool> gelesen = quelle->Naechste(zeile);
        if (!gelesen || !*gelesen)
            break;
        if (std::count_if(zeile.felder.begin(), zeile.felder.end(), [](std::string_view f) { return !f.empty(); }) >= 2)
            return {zeile.felder.begin(), zeile.felder.end()};
    }
    return {};
}

// The sheets to look in for the register: the one chosen, by its place or
// as the user names it, else the visible ones.
Versuch<std::vector<int>> Blattwahl(const Leseauftrag& auftrag, const QList<Blattinfo>& blaetter)
{
    if (!auftrag.blattname.isEmpty()) {
        const auto gefunden = std::find_if(blaetter.begin(), blaetter.end(),
                                           [&](const Blattinfo& b) { return b.name == auftrag.blattname; });
        bool zahl = false;
        const int nummer = auftrag.blattname.toInt(&zahl);
        if (gefunden != blaetter.end())
            return std::vector<int>{static_cast<int>(gefunden - blaetter.begin())};
        if (zahl && nummer >= 1 && nummer <= blaetter.size())
            return std::vector<int>{nummer - 1};
        return Fehlschlag{Fehlerart::Blatt,
                          "Die Arbeitsmappe hat kein Tabellenblatt " + auftrag.blattname.toStdString()};
    }
    if (auftrag.blatt)
        return std::vector<int>{std::clamp(*auftrag.blatt, 0, static_cast<int>(blaetter.size()) - 1)};
    std::vector<int> sichtbar;
    for (int i = 0; i < blaetter.size(); ++i)
        if (!blaetter[i].ausgeblendet)
            sichtbar.push_back(i);
    return sichtbar;
}

// No sheet's header holds the rated columns: the first sheet's message, and
// where it lacks a column, its header for the user to assign.
Fehlschlag Kein_Verzeichnis(Arbeitsmappe& mappe, const std::vector<int>& versuche,
                            const std::optional<Fehlschlag>& erster, const Leseauftrag& auftrag, Lesebefund& befund)
{
    if (!versuche.empty() && erster && erster->art == Fehlerart::Fehlende_Spalte)
        befund.kopfzeile = Blatt_Kopfzeile(mappe, versuche.front(), auftrag);
    if (versuche.size() == 1)
        return *erster;
    return Fehlschlag{Fehlerart::Fehlende_Spalte,
                      "Kein Tabellenblatt der Arbeitsmappe hat eine der Spalten MAK, EU, WGK, R- oder H-Sätze; "
                      "bitte das Tabellenblatt mit dem Verzeichnis wählen. (Erstes Blatt: " +
                          (erster ? erster->meldung : std::string()) + ")"};
}

Versuch<void> Blatt_Finden(Arbeitsmappe& mappe, const Leseauftrag& auftrag, Registersenke& senke,
                           const Fortschritt& weiter, Lesebefund& befund)
{
    const Versuch<std::vector<int>> versuche = Blattwahl(auftrag, befund.blaetter);
    if (!versuche)
        return versuche.Grund();
    std::optional<Fehlschlag> erster;
    for (const int blatt : *versuche) {
        std::unique_ptr<Blattquelle> quelle = mappe.Blatt(blatt, auftrag.anzeige.Fuer_Dateien());
        Registerleser leser(*quelle, Quellform::Tabelle);
        if (const Versuch<void> kopf = leser.Kopf_Lesen(auftrag.spalten); !kopf) {
            erster = erster.value_or(kopf.Grund());
            continue;
        }
        befund.blatt = blatt;
        Versuch<std::shared_ptr<Registertabelle>> tabelle =
            Blatt_Lesen(leser, auftrag, mappe.Angegebene_Blattgroesse(blatt), weiter, befund);
        if (!tabelle)
            return tabelle.Grund();
        if (Versuch<void> begonnen = senke.Beginnen(befund); !begonnen)
            return begonnen;
        if (Versuch<void> genommen = senke.Tabelle(std::move(*tabelle)); !genommen)
            return genommen;
        return senke.Beenden();
    }
    return Kein_Verzeichnis(mappe, *versuche, erster, auftrag, befund);
}

} // namespace

Lesebefund Mappe_Verarbeiten(QFile& datei, const Leseauftrag& auftrag, Registersenke& senke, const Fortschritt& weiter)
{
    Lesebefund befund;
    befund.trenner = auftrag.trenner.value_or(';');
    const auto nicht_abgebrochen = [&weiter] { return !weiter || weiter(0.0); };
    Versuch<std::unique_ptr<Arbeitsmappe>> mappe = Arbeitsmappe::Oeffnen(datei, nicht_abgebrochen);
    if (!mappe) {
        befund.gelesen = nicht_abgebrochen() ? mappe.Grund() : Fehlschlag{Fehlerart::Abgebrochen, {}};
        return befund;
    }
    befund.blaetter = (*mappe)->Blaetter();
    if (!nicht_abgebrochen())
        befund.gelesen = Fehlschlag{Fehlerart::Abgebrochen, {}};
    else
        befund.gelesen = Blatt_Finden(**mappe, auftrag, senke, weiter, befund);
    return befund;
}
