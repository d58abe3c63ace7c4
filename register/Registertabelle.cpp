#include "register/Registertabelle.h"

#include <algorithm>
#include <cmath>

namespace {

// A letter as searching and ordering compare it: lower case, umlauts as
// their base letter. `i` moves past what was read (two bytes for an umlaut).
char Grundbuchstabe(std::string_view text, std::size_t& i, bool umlaute_als_grund)
{
    const char c = text[i++];
    if (c >= 'A' && c <= 'Z')
        return static_cast<char>(c - 'A' + 'a');
    if (c == '\xC3' && i < text.size()) {
        // Ä Ö Ü are C3 84, C3 96, C3 9C; their small letters 0x20 above.
        const auto folgt = static_cast<unsigned char>(text[i]);
        const auto klein = static_cast<unsigned char>(folgt >= 0x80 && folgt <= 0x9E ? folgt + 0x20 : folgt);
        if (klein == 0xA4 || klein == 0xB6 || klein == 0xBC) {
            ++i;
            if (!umlaute_als_grund)
                return static_cast<char>(klein); // the second byte of ä ö ü
            return klein == 0xA4 ? 'a' : (klein == 0xB6 ? 'o' : 'u');
        }
    }
    return c;
}

} // namespace

Registertabelle::Registertabelle(std::vector<std::string> kopf, const Spalten& spalten, const Dezimalregel& regel)
    : kopf_(std::move(kopf)), spalten_(spalten), regel_(regel)
{
}

void Registertabelle::Anhaengen(const Rohzeile& roh, const Zeilenergebnis& ergebnis)
{
    Zeile zeile;
    zeile.text = text_.size();
    zeile.grenzen = grenzen_.size();
    zeile.felder = static_cast<std::uint32_t>(roh.felder.size());
    zeile.quellzeile = roh.zeile;
    zeile.art = static_cast<std::uint8_t>(ergebnis.art);
    std::uint32_t ende = 0;
    for (const std::string_view feld : roh.felder) {
        text_.insert(text_.end(), feld.begin(), feld.end());
        ende += static_cast<std::uint32_t>(feld.size());
        grenzen_.push_back(ende);
    }
    const bool bewertet = ergebnis.art == Art::Bewertet;
    const TBew_Ergebnis& e = ergebnis.ergebnis;
    werte_[Wert_Norm_MAK].push_back(bewertet ? e.Norm_MAK : NAN);
    werte_[Wert_Norm_WGK].push_back(bewertet ? e.Norm_WGK : NAN);
    werte_[Wert_Norm_R].push_back(bewertet ? e.Norm_R : NAN);
    werte_[Wert_QBW].push_back(bewertet ? e.QBW : NAN);
    if (bewertet) {
        const TBew_Eingabe& e = ergebnis.eingabe;
        zeile.mak = e.MAK_Wert;
        zeile.eu = static_cast<std::int8_t>(e.EU_Klasse);
        zeile.wgk = static_cast<std::int8_t>(e.WGK_Klasse);
        zeile.r_anzahl = static_cast<std::uint8_t>(e.R_Liste.size());
        for (const int index : e.R_Liste)
            text_.push_back(static_cast<char>(index));
    } else if (ergebnis.art == Art::Fehlerhaft) {
        zeile.fehler = static_cast<std::uint32_t>(ergebnis.fehler.size());
        text_.insert(text_.end(), ergebnis.fehler.begin(), ergebnis.fehler.end());
    }
    zeilen_.push_back(zeile);
    ++anzahl_[zeile.art];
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

std::string_view Registertabelle::Feld(std::size_t zeile, std::size_t spalte) const
{
    const Zeile& z = zeilen_[zeile];
    if (spalte >= z.felder)
        return {};
    const std::uint32_t anfang = spalte == 0 ? 0 : grenzen_[z.grenzen + spalte - 1];
    const std::uint32_t ende = grenzen_[z.grenzen + spalte];
    return {text_.data() + z.text + anfang, ende - anfang};
}

std::string_view Registertabelle::Fehler(std::size_t zeile) const
{
    const Zeile& z = zeilen_[zeile];
    const std::uint32_t felder_ende = z.felder == 0 ? 0 : grenzen_[z.grenzen + z.felder - 1];
    return {text_.data() + z.text + felder_ende, z.fehler};
}

TBew_Eingabe Registertabelle::Eingabe(std::size_t zeile) const
{
    const Zeile& z = zeilen_[zeile];
    TBew_Eingabe eingabe{z.mak, z.eu, z.wgk, {}};
    const char* indizes = Fehler(zeile).data() + z.fehler;
    for (std::size_t i = 0; i < z.r_anzahl; ++i)
        eingabe.R_Liste.push_back(static_cast<unsigned char>(indizes[i]));
    return eingabe;
}

Zeilenergebnis Registertabelle::Ergebnis(std::size_t zeile, char dezimal) const
{
    Zeilenergebnis ergebnis;
    ergebnis.art = Zustand(zeile);
    if (ergebnis.art == Art::Bewertet) {
        ergebnis.eingabe = Eingabe(zeile);
        Bew_Berechnen(ergebnis.eingabe, dezimal, ergebnis.ergebnis);
    } else {
        ergebnis.fehler = Fehler(zeile);
    }
    return ergebnis;
}

bool Registertabelle::Schreiben(RegisterSchreiber& schreiber, const std::function<bool(double anteil)>& weiter) const
{
    constexpr std::size_t Nachfragen_alle = 4096;
    schreiber.Kopf(kopf_);
    std::vector<std::string_view> felder;
    for (std::size_t i = 0; i < zeilen_.size() && !schreiber.Fehler(); ++i) {
        felder.clear();
        for (std::size_t k = 0; k < Felder(i); ++k)
            felder.push_back(Feld(i, k));
        schreiber.Zeile(felder, Ergebnis(i, schreiber.Dezimal()));
        if (weiter && (i + 1) % Nachfragen_alle == 0 &&
            !weiter(static_cast<double>(i + 1) / static_cast<double>(zeilen_.size())))
            return false;
    }
    return schreiber.Beenden();
}

Registertabelle Einlesen(Registerleser& leser, const std::function<bool(std::uint64_t verbraucht)>& weiter,
                         std::uint64_t bytes, Registertabelle::Blockhinweis hinweis)
{
    constexpr std::size_t Nachfragen_alle = 4096;
    Registertabelle tabelle(leser.Kopf(), leser.Spaltenzuordnung(), leser.Regel());
    tabelle.Reservieren(bytes, hinweis);
    Rohzeile zeile;
    Zeilenergebnis ergebnis;
    for (std::size_t n = 1; leser.Naechste(zeile, ergebnis); ++n) {
        tabelle.Anhaengen(zeile, ergebnis);
        if (n % Nachfragen_alle == 0 && !weiter(leser.Verbraucht()))
            break;
    }
    return tabelle;
}

std::string Suchtext(std::string_view text)
{
    std::string gefaltet;
    for (std::size_t i = 0; i < text.size();) {
        const std::size_t vorher = i;
        const char c = Grundbuchstabe(text, i, false);
        if (i - vorher == 2)
            gefaltet += '\xC3';
        gefaltet += c;
    }
    return gefaltet;
}

bool Enthaelt(std::string_view text, std::string_view gesucht)
{
    if (gesucht.empty())
        return true;
    for (std::size_t start = 0; start + gesucht.size() <= text.size(); ++start) {
        std::size_t i = start;
        std::size_t k = 0;
        while (k < gesucht.size() && i < text.size()) {
            const std::size_t vorher = i;
            const char c = Grundbuchstabe(text, i, false);
            if (i - vorher == 2) {
                if (gesucht[k] != '\xC3' || k + 1 >= gesucht.size() || gesucht[k + 1] != c)
                    break;
                k += 2;
            } else {
                if (gesucht[k] != c)
                    break;
                ++k;
            }
        }
        if (k == gesucht.size())
            return true;
    }
    return false;
}

int Textvergleich(std::string_view a, std::string_view b)
{
    std::size_t i = 0;
    std::size_t k = 0;
    // ß compares as "ss": one of its two letters may still be pending.
    int sz_a = 0;
    int sz_b = 0;
    while ((i < a.size() || sz_a) && (k < b.size() || sz_b)) {
        char ca = 's';
        if (sz_a) {
            --sz_a;
        } else if (a[i] == '\xC3' && i + 1 < a.size() && a[i + 1] == '\x9F') {
            i += 2;
            sz_a = 1;
        } else {
            ca = Grundbuchstabe(a, i, true);
        }
        char cb = 's';
        if (sz_b) {
            --sz_b;
        } else if (b[k] == '\xC3' && k + 1 < b.size() && b[k + 1] == '\x9F') {
            k += 2;
            sz_b = 1;
        } else {
            cb = Grundbuchstabe(b, k, true);
        }
        if (ca != cb)
            return static_cast<unsigned char>(ca) < static_cast<unsigned char>(cb) ? -1 : 1;
    }
    const bool a_rest = i < a.size() || sz_a;
    const bool b_rest = k < b.size() || sz_b;
    if (a_rest != b_rest)
        return a_rest ? 1 : -1;
    const int bytes = a.compare(b);
    return bytes < 0 ? -1 : (bytes > 0 ? 1 : 0);
}
