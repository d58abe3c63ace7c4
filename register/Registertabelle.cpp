#include "register/Registertabelle.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <limits>

namespace {

constexpr std::size_t Nachfragen_alle = 4096;
// A number cell behind a row's text: its column (the top bit for "shown as
// a date") and its value.
constexpr std::size_t Zahlzellengroesse = sizeof(std::uint32_t) + sizeof(double);
constexpr std::uint32_t Datumsbit = std::uint32_t{1} << 31;

std::size_t Wertindex(Ergebnisfeld feld)
{
    switch (feld) {
    case Ergebnisfeld::Norm_MAK: return 0;
    case Ergebnisfeld::Norm_WGK: return 1;
    case Ergebnisfeld::Norm_R: return 2;
    default: return 3;
    }
}

} // namespace

Registertabelle::Registertabelle(std::vector<std::string> kopf, const Spalten& spalten, const Dezimalregel& regel)
    : kopf_(std::move(kopf)), spalten_(spalten), regel_(regel)
{
}

void Registertabelle::Speichern(Eintrag& eintrag, const Rohzeile& roh)
{
    eintrag.text = text_.size();
    eintrag.grenzen = grenzen_.size();
    eintrag.felder = static_cast<std::uint32_t>(roh.felder.size());
    eintrag.meldung = static_cast<std::uint32_t>(roh.meldung.size());
    eintrag.zahlzellen = 0;
    std::uint32_t ende = 0;
    for (const std::string_view feld : roh.felder) {
        text_.insert(text_.end(), feld.begin(), feld.end());
        ende += static_cast<std::uint32_t>(feld.size());
        grenzen_.push_back(ende);
    }
    text_.insert(text_.end(), roh.meldung.begin(), roh.meldung.end());
    for (std::size_t spalte = 0; spalte < roh.werte.size(); ++spalte) {
        const Zellwert& wert = roh.werte[spalte];
        if (std::isnan(wert.zahl))
            continue;
        const std::uint32_t kennung = static_cast<std::uint32_t>(spalte) | (wert.datum ? Datumsbit : 0);
        char bytes[Zahlzellengroesse];
        std::memcpy(bytes, &kennung, sizeof kennung);
        std::memcpy(bytes + sizeof kennung, &wert.zahl, sizeof wert.zahl);
        text_.insert(text_.end(), bytes, bytes + Zahlzellengroesse);
        ++eintrag.zahlzellen;
    }
}

void Registertabelle::Anhaengen(const Rohzeile& roh)
{
    Eintrag eintrag;
    eintrag.quellzeile =
        static_cast<std::uint32_t>(std::clamp<long>(roh.zeile, 0, std::numeric_limits<std::uint32_t>::max()));
    Speichern(eintrag, roh);
    zeilen_.push_back(eintrag);
    for (std::vector<double>& werte : werte_)
        werte.push_back(NAN);
    ++anzahl_[eintrag.art]; // until Ergebnis_Setzen counts it where it belongs
    ausgelassen_ += roh.ausgelassen;

    Zeilenergebnis ergebnis;
    ZeileBewerten(roh, spalten_, regel_, std::nullopt, ergebnis);
    Ergebnis_Setzen(zeilen_.size() - 1, ergebnis);
}

void Registertabelle::Ergebnis_Setzen(std::size_t zeile, const Zeilenergebnis& ergebnis)
{
    Eintrag& eintrag = zeilen_[zeile];
    --anzahl_[eintrag.art];
    eintrag.art = static_cast<std::uint8_t>(ergebnis.art);
    eintrag.kmr = ergebnis.kmr;
    ++anzahl_[eintrag.art];
    const bool bewertet = ergebnis.art == Art::Bewertet;
    const TBew_Ergebnis& e = ergebnis.ergebnis;
    werte_[0][zeile] = bewertet ? e.Norm_MAK : NAN;
    werte_[1][zeile] = bewertet ? e.Norm_WGK : NAN;
    werte_[2][zeile] = bewertet ? e.Norm_R : NAN;
    werte_[3][zeile] = bewertet ? e.QBW : NAN;
}

void Registertabelle::Reservieren(std::uint64_t bytes, Blockhinweis hinweis)
{
    // A row of a register has a few dozen bytes; reserved room that stays
    // unused costs address space, not memory.
    const std::uint64_t zeilen = bytes / 16 + 16;
    text_.reserve(bytes + bytes / 8);
    zeilen_.reserve(zeilen);
    grenzen_.reserve(zeilen * 6);
    for (std::vector<double>& werte : werte_)
        werte.reserve(zeilen);
    if (!hinweis)
        return;
    const auto block = [hinweis](auto& vektor) { hinweis(vektor.data(), vektor.capacity() * sizeof(*vektor.data())); };
    block(text_);
    block(zeilen_);
    block(grenzen_);
    for (std::vector<double>& werte : werte_)
        block(werte);
}

void Registertabelle::Bewerten(std::size_t zeile, Zeilenergebnis& ergebnis)
{
    std::vector<std::string_view> felder;
    std::vector<Zellwert> werte;
    ZeileBewerten(Roh(zeile, felder, werte), spalten_, regel_, std::nullopt, ergebnis);
    Ergebnis_Setzen(zeile, ergebnis);
}

std::string Registertabelle::Aendern(std::size_t zeile, std::size_t spalte, std::string_view text)
{
    // The row is stored anew behind the others: copied out first, as the
    // block it lies in grows.
    std::vector<std::string_view> felder;
    std::vector<Zellwert> werte;
    const Rohzeile alt = Roh(zeile, felder, werte);
    std::vector<std::string> kopie(felder.begin(), felder.end());
    std::string alter_text = spalte < kopie.size() ? kopie[spalte] : std::string();
    if (kopie.size() <= spalte)
        kopie.resize(spalte + 1);
    kopie[spalte] = text;
    if (spalte < werte.size())
        werte[spalte] = {};
    std::string meldung(alt.meldung);
    Zellmeldung_Entfernen(meldung, spalte, alt.zeile);

    felder.assign(kopie.begin(), kopie.end());
    Rohzeile neu;
    neu.felder = felder;
    neu.werte = werte;
    neu.meldung = meldung;
    neu.zeile = alt.zeile;
    Speichern(zeilen_[zeile], neu);
    Zeilenergebnis ergebnis;
    ZeileBewerten(neu, spalten_, regel_, std::nullopt, ergebnis);
    Ergebnis_Setzen(zeile, ergebnis);
    return alter_text;
}

void Registertabelle::Neu_Bewerten(const Dezimalregel& regel)
{
    regel_ = regel;
    Zeilenergebnis ergebnis;
    for (std::size_t zeile = 0; zeile < zeilen_.size(); ++zeile)
        Bewerten(zeile, ergebnis);
}

std::string_view Registertabelle::Feld(std::size_t zeile, std::size_t spalte) const
{
    const Eintrag& e = zeilen_[zeile];
    if (spalte >= e.felder)
        return {};
    const std::uint32_t anfang = spalte == 0 ? 0 : grenzen_[e.grenzen + spalte - 1];
    const std::uint32_t ende = grenzen_[e.grenzen + spalte];
    return {text_.data() + e.text + anfang, ende - anfang};
}

std::string_view Registertabelle::Meldung(std::size_t zeile) const
{
    const Eintrag& e = zeilen_[zeile];
    const std::uint32_t felder_ende = e.felder == 0 ? 0 : grenzen_[e.grenzen + e.felder - 1];
    return {text_.data() + e.text + felder_ende, e.meldung};
}

Registertabelle::Zahlzelle Registertabelle::Zahlzelle_Lesen(const Eintrag& eintrag, std::size_t i) const
{
    const std::uint32_t felder_ende = eintrag.felder == 0 ? 0 : grenzen_[eintrag.grenzen + eintrag.felder - 1];
    const char* bytes = text_.data() + eintrag.text + felder_ende + eintrag.meldung + i * Zahlzellengroesse;
    std::uint32_t kennung = 0;
    double zahl = 0.0;
    std::memcpy(&kennung, bytes, sizeof kennung);
    std::memcpy(&zahl, bytes + sizeof kennung, sizeof zahl);
    return {kennung & ~Datumsbit, (kennung & Datumsbit) != 0, zahl};
}

Zellwert Registertabelle::Wert(std::size_t zeile, std::size_t spalte) const
{
    const Eintrag& eintrag = zeilen_[zeile];
    for (std::size_t i = 0; i < eintrag.zahlzellen; ++i)
        if (const Zahlzelle zelle = Zahlzelle_Lesen(eintrag, i); zelle.spalte == spalte)
            return {zelle.zahl, zelle.datum};
    return {};
}

Rohzeile Registertabelle::Roh(std::size_t zeile, std::vector<std::string_view>& felder,
                              std::vector<Zellwert>& werte) const
{
    const Eintrag& eintrag = zeilen_[zeile];
    felder.clear();
    for (std::size_t spalte = 0; spalte < eintrag.felder; ++spalte)
        felder.push_back(Feld(zeile, spalte));
    werte.clear();
    if (eintrag.zahlzellen > 0) {
        werte.resize(eintrag.felder);
        for (std::size_t i = 0; i < eintrag.zahlzellen; ++i) {
            const Zahlzelle zelle = Zahlzelle_Lesen(eintrag, i);
            werte[zelle.spalte] = {zelle.zahl, zelle.datum};
        }
    }
    Rohzeile roh;
    roh.felder = felder;
    roh.werte = werte;
    roh.meldung = Meldung(zeile);
    roh.zeile = eintrag.quellzeile;
    return roh;
}

const std::vector<double>& Registertabelle::Werte(Ergebnisfeld feld) const
{
    return werte_[Wertindex(feld)];
}

Zeilenergebnis Registertabelle::Ergebnis(std::size_t zeile, char dezimal) const
{
    std::vector<std::string_view> felder;
    std::vector<Zellwert> werte;
    Zeilenergebnis ergebnis;
    ZeileBewerten(Roh(zeile, felder, werte), spalten_, regel_, dezimal, ergebnis);
    return ergebnis;
}

Versuch<void> Registertabelle::Schreiben(RegisterSchreiber& schreiber,
                                         const std::function<bool(double anteil)>& weiter) const
{
    schreiber.Kopf(kopf_);
    std::vector<std::string_view> felder;
    std::vector<Zellwert> werte;
    Zeilenergebnis ergebnis;
    for (std::size_t i = 0; i < zeilen_.size() && !schreiber.Gescheitert(); ++i) {
        const Rohzeile roh = Roh(i, felder, werte);
        ZeileBewerten(roh, spalten_, regel_, std::nullopt, ergebnis);
        schreiber.Zeile_Schreiben(roh.felder, ergebnis);
        if (weiter && (i + 1) % Nachfragen_alle == 0 &&
            !weiter(static_cast<double>(i + 1) / static_cast<double>(zeilen_.size())))
            break;
    }
    return schreiber.Beenden();
}

Versuch<Registertabelle> TabelleLesen(Registerleser& leser, const Dezimalregel& regel, Dezimalbelege& belege,
                                      const std::function<bool(std::uint64_t verbraucht)>& weiter, std::uint64_t bytes,
                                      Registertabelle::Blockhinweis hinweis)
{
    Registertabelle tabelle(leser.Kopf(), leser.Spaltenzuordnung(), regel);
    if (bytes > 0)
        tabelle.Reservieren(bytes, hinweis);
    Rohzeile zeile;
    for (std::size_t n = 1;; ++n) {
        const Versuch<bool> gelesen = leser.Naechste(zeile);
        if (!gelesen)
            return Fehlschlag{gelesen.Meldung()};
        if (!*gelesen)
            break;
        tabelle.Anhaengen(zeile);
        // A number cell needs no convention and tells of none.
        const std::size_t mak = leser.Spaltenzuordnung().mak;
        if (mak < zeile.felder.size() && (mak >= zeile.werte.size() || std::isnan(zeile.werte[mak].zahl)))
            belege.Feld(zeile.felder[mak], zeile.zeile);
        if (n % Nachfragen_alle == 0 && !weiter(leser.Verbraucht()))
            break;
    }
    return tabelle;
}
