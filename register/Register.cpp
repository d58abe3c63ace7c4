#include "register/Register.h"

#include "register/Formeln.h"
#include "register/Kodierung.h"

#include <algorithm>
#include <array>
#include <limits>

Csv_Zeilenquelle::Csv_Zeilenquelle(Quelle& quelle, char trenner, long zeile) : leser_(quelle, trenner, zeile)
{
}

Versuch<bool> Csv_Zeilenquelle::Naechste(Rohzeile& zeile)
{
    Versuch<bool> gelesen = leser_.Lesen(satz_);
    if (!gelesen || !*gelesen)
        return gelesen;
    // The encoding is decided field by field: the input is read as a
    // stream, and one field in Windows-1252 says nothing of the others. The
    // fields lie one after the other: where all of them together are ASCII,
    // there is nothing to decide.
    const std::string_view alle(satz_.felder.front().data(),
                                static_cast<std::size_t>(satz_.felder.back().data() + satz_.felder.back().size() -
                                                         satz_.felder.front().data()));
    zeile.schlichte_zeile = satz_.schlicht ? alle : std::string_view();
    if (!Ist_Ascii(alle)) {
        zeile.schlichte_zeile = {};
        if (umgewandelt_.size() < satz_.felder.size())
            umgewandelt_.resize(satz_.felder.size());
        for (std::size_t i = 0; i < satz_.felder.size(); ++i) {
            if (!Ist_Utf8(satz_.felder[i])) {
                Als_Utf8(satz_.felder[i], umgewandelt_[i]);
                satz_.felder[i] = umgewandelt_[i];
            }
        }
    }
    // What a writer made inert is read as it was; a plain line holds no such
    // field.
    if (!satz_.schlicht)
        for (std::string_view& feld : satz_.felder)
            feld = Formelschutz_Entfernen(feld);
    zeile.felder = satz_.felder;
    zeile.werte = {};
    zeile.meldung = satz_.offenes_zitat ? "Anführungszeichen nicht geschlossen" : "";
    zeile.zeile = satz_.zeile;
    zeile.ausgelassen = 0;
    return true;
}

char Trennzeichen_Erkennen(std::string_view anfang)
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

Versuch<Registerkopf> Kopf_Erkennen(std::span<const std::string_view> felder, const Spaltenwahl& wahl)
{
    Registerkopf kopf;
    kopf.behalten = Eigene_Spalten(felder);
    std::vector<std::string_view> eigene;
    for (const std::size_t i : kopf.behalten)
        eigene.push_back(felder[i]);
    // "QBW" is always a result column: it tells how the register was written.
    for (std::size_t i = 0; i < felder.size(); ++i)
        if (Schluessel(felder[i]) == "qbw")
            kopf.qbw = i;
    const Versuch<Spalten> gefunden = Spalten_Finden(eigene, wahl);
    if (!gefunden)
        return gefunden.Grund();
    kopf.spalten = *gefunden;
    kopf.namen.assign(eigene.begin(), eigene.end());
    kopf.breite = felder.size();
    if (kopf.behalten.size() == kopf.breite)
        kopf.behalten.clear();
    return kopf;
}

Registerleser::Registerleser(Zeilenquelle& quelle, Quellform form) : quelle_(quelle), form_(form)
{
}

Registerleser::Registerleser(Zeilenquelle& quelle, Quellform form, const Registerkopf& kopf)
    : quelle_(quelle), form_(form), kopf_(kopf)
{
    if (form_ == Quellform::Tabelle)
        quelle_.Breite_Begrenzen(kopf_.breite);
}

Versuch<void> Registerleser::Kopf_Lesen(const Spaltenwahl& wahl)
{
    Rohzeile zeile;
    std::optional<Fehlschlag> erster_fehlschlag;
    for (;;) {
        Versuch<bool> gelesen = quelle_.Naechste(zeile);
        if (!gelesen)
            return gelesen.Grund();
        if (!*gelesen)
            break;
        Versuch<Registerkopf> kopf = Kopf_Erkennen(zeile.felder, wahl);
        if (kopf) {
            kopf_ = std::move(*kopf);
            if (form_ == Quellform::Tabelle)
                quelle_.Breite_Begrenzen(kopf_.breite);
            return {};
        }
        if (!erster_fehlschlag && !zeile.felder.empty())
            erster_fehlschlag = kopf.Grund();
        if (form_ == Quellform::Csv)
            break;
    }
    return erster_fehlschlag ? *erster_fehlschlag : Fehlschlag{Fehlerart::Kein_Kopf, "Die Eingabe ist leer"};
}

void Registerleser::Ohne_Ergebnisspalten(Rohzeile& zeile)
{
    felder_.clear();
    werte_.clear();
    for (const std::size_t spalte : kopf_.behalten) {
        if (spalte >= zeile.felder.size())
            break;
        felder_.push_back(zeile.felder[spalte]);
        if (spalte < zeile.werte.size())
            werte_.push_back(zeile.werte[spalte]);
    }
    // Fields past the header stay where a CSV row has them.
    for (std::size_t spalte = kopf_.breite; spalte < zeile.felder.size(); ++spalte)
        felder_.push_back(zeile.felder[spalte]);
    zeile.felder = felder_;
    zeile.werte = werte_;
    zeile.schlichte_zeile = {};
}

Versuch<bool> Registerleser::Naechste(Rohzeile& zeile)
{
    for (;;) {
        Versuch<bool> gelesen = quelle_.Naechste(zeile);
        if (!gelesen || !*gelesen)
            return gelesen;
        // A spreadsheet lists rows that only carry a format; they are no rows
        // of the register.
        const bool leer = Alle_Leer(zeile.felder);
        if (form_ == Quellform::Tabelle && leer)
            continue;
        if (form_ == Quellform::Tabelle && zeile.felder.size() > kopf_.breite) {
            // Cells past the header belong to no column.
            for (std::size_t spalte = kopf_.breite; spalte < zeile.felder.size(); ++spalte)
                zeile.ausgelassen += !zeile.felder[spalte].empty();
            zeile.felder = zeile.felder.first(kopf_.breite);
            zeile.werte = zeile.werte.first(std::min(zeile.werte.size(), kopf_.breite));
        }
        if (form_ == Quellform::Csv && zeile.felder.size() != kopf_.breite && !leer && zeile.meldung.empty()) {
            breitenmeldung_ = "Die Zeile hat " + std::to_string(zeile.felder.size()) + " Felder, die Kopfzeile " +
                              std::to_string(kopf_.breite);
            zeile.meldung = breitenmeldung_;
        }
        if (!kopf_.behalten.empty())
            Ohne_Ergebnisspalten(zeile);
        return true;
    }
}

Registerschreiber::Registerschreiber(Senke& senke, char trenner, Dezimalzeichen dezimal, bool begruendung)
    : csv_(senke, trenner), dezimal_(dezimal), spalten_(Ergebnisspalten(begruendung)),
      // The texts of results are made of digits, the decimal separator and
      // "- /EU= ", "E" of large numbers, and the codes' "R", blanks, slashes
      // and the commas between them.
      schlichte_ergebnisse_(!dezimal.Ist(trenner) &&
                            std::string_view("0123456789-+ /=EUR,").find(trenner) == std::string_view::npos)
{
}

void Registerschreiber::Kopf(const std::vector<std::string>& kopf)
{
    kopffelder_ = kopf.size();
    for (const std::string& feld : kopf)
        csv_.Feld(feld);
    for (const Ergebnisspalte& spalte : spalten_)
        csv_.Feld(spalte.name);
    csv_.Zeilenende();
}

void Registerschreiber::Zeile_Schreiben(std::span<const std::string_view> felder, const Zeilenergebnis& ergebnis,
                                        std::string_view schlichte_zeile)
{
    if (!schlichte_zeile.empty())
        csv_.Schlichtes_Feld(schlichte_zeile);
    else
        for (const std::string_view feld : felder)
            csv_.Feld(feld);
    for (std::size_t i = felder.size(); i < kopffelder_; ++i)
        csv_.Schlichtes_Feld({});
    const bool bewertet = ergebnis.art == Zeilenergebnis::Art::Bewertet;
    for (const Ergebnisspalte& spalte : spalten_) {
        // Reasons and messages are free text.
        const bool frei = spalte.feld == Ergebnisfeld::Begruendung || spalte.feld == Ergebnisfeld::Fehler ||
                          spalte.feld == Ergebnisfeld::Datenluecken;
        if (bewertet && schlichte_ergebnisse_ && !frei)
            csv_.Schlichtes_Feld_Machen(Ergebnistext_Max(ergebnis, spalte), [&](char* ziel) {
                return Ergebnistext_Schreiben(ergebnis, spalte, dezimal_, ziel);
            });
        else if (frei)
            csv_.Feld(Ergebnistext(ergebnis, spalte, dezimal_, text_));
        else
            csv_.Wertfeld(Ergebnistext(ergebnis, spalte, dezimal_, text_));
    }
    csv_.Zeilenende();
}

Versuch<Ausgang> Zeilen_Bewerten(Registerleser& leser, Registerschreiber& schreiber, const Dezimalregel& regel,
                                 const Zeilenmeldung& meldung)
{
    Ausgang ausgang = Alle_Bewertet;
    Rohzeile zeile;
    Zeilenergebnis ergebnis;
    while (!schreiber.Gescheitert()) {
        const Versuch<bool> gelesen = leser.Naechste(zeile);
        if (!gelesen)
            return gelesen.Grund();
        if (!*gelesen)
            break;
        Zeile_Bewerten(zeile, leser.Spaltenzuordnung(), regel, ergebnis);
        // Read and written with the same separator, a plain line is written
        // as it stands.
        schreiber.Zeile_Schreiben(zeile.felder, ergebnis, zeile.schlichte_zeile);
        if (ergebnis.art == Zeilenergebnis::Art::Fehlerhaft) {
            meldung(zeile.zeile, ergebnis.fehler);
            ausgang = Zeilen_Fehlerhaft;
        }
    }
    return ausgang;
}

Versuch<Ausgang> Register_Bewerten(Quelle& ein, Senke& aus, const Zeilenmeldung& meldung,
                                   const Registeroptionen& optionen)
{
    Csv_Zeilenquelle quelle(ein, optionen.trenner);
    Registerleser leser(quelle, Quellform::Csv);
    if (const Versuch<void> kopf = leser.Kopf_Lesen(optionen.spalten); !kopf)
        return kopf.Grund();
    if (optionen.kopf_gelesen)
        optionen.kopf_gelesen(leser.Gelesener_Kopf());
    Registerschreiber schreiber(aus, optionen.trenner, optionen.ausgabe, optionen.begruendung);
    schreiber.Kopf(leser.Kopf());
    Versuch<Ausgang> ausgang = Zeilen_Bewerten(leser, schreiber, optionen.regel, meldung);
    // What was read before a read error is written all the same.
    if (const Versuch<void> geschrieben = schreiber.Beenden(); !geschrieben)
        return geschrieben.Grund();
    return ausgang;
}

Versuch<Registerkopf> Vorlaufkopf_Lesen(Csv_Leser& leser, const Spaltenwahl& wahl)
{
    Csv_Datensatz satz;
    const Versuch<bool> gelesen = leser.Lesen(satz);
    if (!gelesen)
        return gelesen.Grund();
    if (!*gelesen)
        return Fehlschlag{Fehlerart::Kein_Kopf, "Die Eingabe ist leer"};
    std::vector<std::string> utf8;
    for (const std::string_view feld : satz.felder)
        utf8.push_back(Als_Utf8(Formelschutz_Entfernen(feld)));
    return Kopf_Erkennen(std::vector<std::string_view>(utf8.begin(), utf8.end()), wahl);
}

Versuch<void> Vorlauf_Fortsetzen(Csv_Leser& leser, Registervorlauf& vorlauf, std::uint64_t abschnittsgroesse,
                                 std::uint64_t bis, const std::function<bool(std::uint64_t verbraucht)>& weiter)
{
    // Only the MAK field of each record matters, and only its separators and
    // digits, which are ASCII in any encoding: the records as they come.
    const std::size_t mak = vorlauf.kopf.Quellspalte(vorlauf.kopf.spalten.mak);
    const std::size_t qbw = vorlauf.kopf.qbw.value_or(std::string_view::npos);
    vorlauf.abschnitte.push_back({leser.Verbraucht(), leser.Zeile()});
    std::string_view feld;
    std::string_view qbw_feld;
    long zeile = 0;
    Versuch<bool> gelesen = true;
    for (std::size_t n = 1;
         leser.Verbraucht() < bis &&
         (gelesen = leser.Feld_Lesen(mak, feld, zeile, qbw, vorlauf.kopf.qbw ? &qbw_feld : nullptr)) && *gelesen;
         ++n) {
        vorlauf.belege.Feld(feld, zeile);
        if (vorlauf.kopf.qbw)
            vorlauf.belege.Feld(qbw_feld, zeile);
        ++vorlauf.datensaetze;
        if (leser.Verbraucht() - vorlauf.abschnitte.back().anfang >= abschnittsgroesse)
            vorlauf.abschnitte.push_back({leser.Verbraucht(), leser.Zeile()});
        if (weiter && n % 4096 == 0 && !weiter(leser.Verbraucht()))
            break;
    }
    if (!gelesen)
        return gelesen.Grund();
    // A part begins with a record: none after the last.
    if (vorlauf.abschnitte.back().anfang == leser.Verbraucht())
        vorlauf.abschnitte.pop_back();
    return {};
}

Versuch<Registervorlauf> Vorlauf_Lesen(Quelle& ein, char trenner, std::uint64_t abschnittsgroesse,
                                       const std::function<bool(std::uint64_t verbraucht)>& weiter,
                                       const Spaltenwahl& wahl)
{
    Csv_Leser leser(ein, trenner);
    Versuch<Registerkopf> kopf = Vorlaufkopf_Lesen(leser, wahl);
    if (!kopf)
        return kopf.Grund();
    Registervorlauf vorlauf;
    vorlauf.kopf = std::move(*kopf);
    if (const Versuch<void> gelesen =
            Vorlauf_Fortsetzen(leser, vorlauf, abschnittsgroesse, std::numeric_limits<std::uint64_t>::max(), weiter);
        !gelesen)
        return gelesen.Grund();
    if (vorlauf.abschnitte.empty())
        vorlauf.abschnitte.push_back({leser.Verbraucht(), leser.Zeile()});
    return vorlauf;
}
