#include "register/Register.h"

#include "evaluation/Bew_Begruenden.h"
#include "evaluation/Zahlformat.h"
#include "register/Kodierung.h"

#include <algorithm>
#include <array>
#include <cmath>

CsvZeilenquelle::CsvZeilenquelle(Quelle& quelle, char trenner) : leser_(quelle, trenner)
{
}

bool CsvZeilenquelle::Naechste(Rohzeile& zeile)
{
    if (!leser_.Lesen(satz_))
        return false;
    // The encoding is decided field by field: the input is read as a
    // stream, and one field in Windows-1252 says nothing of the others. The
    // fields lie one after the other: where all of them together are ASCII,
    // there is nothing to decide.
    const std::string_view alle(satz_.felder.front().data(),
                                static_cast<std::size_t>(satz_.felder.back().data() + satz_.felder.back().size() -
                                                         satz_.felder.front().data()));
    if (!IstAscii(alle)) {
        if (umgewandelt_.size() < satz_.felder.size())
            umgewandelt_.resize(satz_.felder.size());
        for (std::size_t i = 0; i < satz_.felder.size(); ++i) {
            if (!IstUtf8(satz_.felder[i])) {
                AlsUtf8(satz_.felder[i], umgewandelt_[i]);
                satz_.felder[i] = umgewandelt_[i];
            }
        }
    }
    zeile.felder = satz_.felder;
    zeile.zahlen = {};
    zeile.meldung = satz_.offenes_zitat ? "Anführungszeichen nicht geschlossen" : "";
    zeile.schlicht = satz_.schlicht;
    zeile.zeile = satz_.zeile;
    return true;
}

std::string CsvZeilenquelle::Lesefehler() const
{
    return leser_.Fehler() ? "Die Eingabe kann nicht vollständig gelesen werden" : "";
}

char TrennzeichenErkennen(std::string_view anfang)
{
    std::array<std::size_t, 3> anzahl{};
    constexpr std::array<char, 3> Kandidaten = {';', '\t', ','};
    bool zitiert = false;
    for (const char c : anfang) {
        if (c == '"')
            zitiert = !zitiert;
        else if (!zitiert && (c == '\n' || c == '\r'))
            break;
        else if (!zitiert)
            for (std::size_t i = 0; i < Kandidaten.size(); ++i)
                anzahl[i] += c == Kandidaten[i];
    }
    std::size_t beste = 0;
    for (std::size_t i = 1; i < Kandidaten.size(); ++i)
        if (anzahl[i] > anzahl[beste])
            beste = i;
    return Kandidaten[beste];
}

char DezimalVorgabe(char trenner, char regional)
{
    return trenner == ',' ? '.' : regional;
}

Registerleser::Registerleser(Zeilenquelle& quelle, const Dezimalregel& regel, std::optional<char> texte, Quellform form)
    : quelle_(quelle), regel_(regel), texte_(texte), form_(form)
{
}

std::optional<std::string> Registerleser::KopfLesen()
{
    Rohzeile zeile;
    std::optional<std::string> erste_meldung;
    while (quelle_.Naechste(zeile)) {
        auto meldung = SpaltenFinden(zeile.felder, spalten_);
        if (!meldung) {
            kopf_.assign(zeile.felder.begin(), zeile.felder.end());
            return std::nullopt;
        }
        if (!erste_meldung && !zeile.felder.empty())
            erste_meldung = std::move(meldung);
        if (form_ == Quellform::Csv)
            break;
    }
    if (std::string fehler = quelle_.Lesefehler(); !fehler.empty())
        return fehler;
    return erste_meldung ? *erste_meldung : "Die Eingabe ist leer";
}

void Registerleser::Auf_Kopfbreite(Rohzeile& zeile)
{
    const std::size_t breite = kopf_.size();
    std::size_t n = zeile.felder.size();
    while (n > breite && zeile.felder[n - 1].empty())
        --n;
    if (n == breite && n == zeile.felder.size())
        return;
    felder_.assign(zeile.felder.begin(), zeile.felder.begin() + static_cast<std::ptrdiff_t>(n));
    felder_.resize(std::max(n, breite));
    zahlen_.assign(felder_.size(), NAN);
    std::copy_n(zeile.zahlen.begin(), std::min(zeile.zahlen.size(), zahlen_.size()), zahlen_.begin());
    zeile.felder = felder_;
    zeile.zahlen = zahlen_;
}

bool Registerleser::Naechste(Rohzeile& zeile, Zeilenergebnis& ergebnis)
{
    do {
        if (!quelle_.Naechste(zeile))
            return false;
        if (form_ == Quellform::Tabelle)
            Auf_Kopfbreite(zeile);
        ZeileBewerten(zeile, spalten_, regel_, texte_, ergebnis);
        // A spreadsheet lists rows that only carry a format; they are no rows
        // of the register.
    } while (form_ == Quellform::Tabelle && ergebnis.art == Zeilenergebnis::Art::Leer);
    return true;
}

std::vector<std::string_view> Ergebnisspalten(bool begruendung)
{
    std::vector<std::string_view> namen = {"MAK-Text", "WGK-Text", "R-Sätze-Text", "MAK-Norm",
                                           "WGK-Norm", "R-Norm",   "QBW"};
    if (begruendung)
        namen.emplace_back("Begründung");
    namen.emplace_back("Fehler");
    return namen;
}

RegisterSchreiber::RegisterSchreiber(Senke& senke, char trenner, char dezimal, bool begruendung)
    : csv_(senke, trenner), dezimal_(dezimal), begruendung_(begruendung),
      // The texts of results are made of digits, the decimal separator and
      // "- /EU= ", "E" of large numbers, and the codes' "R", blanks, slashes
      // and the commas between them.
      schlichte_ergebnisse_(trenner != dezimal &&
                            std::string_view("0123456789-+ /=EUR,").find(trenner) == std::string_view::npos),
      ergebnisspalten_(Ergebnisspalten(begruendung).size())
{
}

void RegisterSchreiber::Kopf(const std::vector<std::string>& kopf)
{
    kopffelder_ = kopf.size();
    for (const std::string& feld : kopf)
        csv_.Feld(feld);
    for (const std::string_view name : Ergebnisspalten(begruendung_))
        csv_.Feld(name);
    csv_.Zeilenende();
}

void RegisterSchreiber::Zeile(std::span<const std::string_view> felder, const Zeilenergebnis& ergebnis, bool schlicht)
{
    for (const std::string_view feld : felder) {
        if (schlicht)
            csv_.Schlichtes_Feld(feld);
        else
            csv_.Feld(feld);
    }
    for (std::size_t i = felder.size(); i < kopffelder_; ++i)
        csv_.Schlichtes_Feld({});
    if (ergebnis.art == Zeilenergebnis::Art::Bewertet) {
        const TBew_Ergebnis& e = ergebnis.ergebnis;
        const auto ergebnisfeld = [this](std::string_view text) {
            if (schlichte_ergebnisse_)
                csv_.Schlichtes_Feld(text);
            else
                csv_.Feld(text);
        };
        for (const std::string* text :
             {&e.Text_MAK, &e.Text_WGK, &e.Text_R_Werte, &e.Text_Bew_MAK, &e.Text_Bew_WGK, &e.Text_Bew_R})
            ergebnisfeld(*text);
        char qbw[Format_Fest_Max];
        ergebnisfeld({qbw, Format_Fest(e.QBW, 4, dezimal_, qbw)});
        if (begruendung_)
            csv_.Feld(Begruendung_Einzeilig(Bew_Begruenden(ergebnis.eingabe, dezimal_)));
        csv_.Feld({});
    } else {
        for (std::size_t i = 0; i + 1 < ergebnisspalten_; ++i)
            csv_.Feld({});
        csv_.Feld(ergebnis.fehler);
    }
    csv_.Zeilenende();
}

Ausgang RegisterBewerten(Quelle& ein, Senke& aus, Meldungen& meldungen, const Registeroptionen& optionen)
{
    CsvZeilenquelle quelle(ein, optionen.trenner);
    Registerleser leser(quelle, optionen.regel, optionen.ausgabe);
    if (const auto fehler = leser.KopfLesen()) {
        meldungen.Fehler(*fehler);
        return Nicht_Bewertbar;
    }
    RegisterSchreiber schreiber(aus, optionen.trenner, optionen.ausgabe, optionen.begruendung);
    schreiber.Kopf(leser.Kopf());

    Ausgang ausgang = Alle_Bewertet;
    Rohzeile zeile;
    Zeilenergebnis ergebnis;
    while (!schreiber.Fehler() && leser.Naechste(zeile, ergebnis)) {
        // Read and written with the same separator, a plain line needs no
        // quotes.
        schreiber.Zeile(zeile.felder, ergebnis, zeile.schlicht);
        if (ergebnis.art == Zeilenergebnis::Art::Fehlerhaft) {
            meldungen.Zeilenfehler(zeile.zeile, ergebnis.fehler);
            ausgang = Zeilen_Fehlerhaft;
        }
    }
    if (!schreiber.Beenden())
        return Nicht_Bewertbar;
    if (const std::string fehler = leser.Lesefehler(); !fehler.empty()) {
        meldungen.Fehler(fehler);
        return Nicht_Bewertbar;
    }
    return ausgang;
}
