#include "dateien/Vorlauf.h"

#include "register/Formeln.h"
#include "register/Kodierung.h"

#include <algorithm>
#include <array>
#include <atomic>
#include <cstring>
#include <limits>
#include <thread>

namespace {

// Where the first line that begins at `ab` or after begins; the end where
// none does.
Versuch<std::uint64_t> Zeilenanfang(Bereichsquelle& datei, std::uint64_t ab)
{
    const std::unique_ptr<Quelle> bytes = datei.Bereich(ab, Bereichsquelle::Ende);
    std::array<char, 4096> puffer{};
    for (std::uint64_t stelle = ab;;) {
        const Versuch<std::size_t> gelesen = bytes->Lesen(puffer.data(), puffer.size());
        if (!gelesen)
            return gelesen.Grund();
        if (*gelesen == 0)
            return stelle;
        if (const char* zeilenende = static_cast<const char*>(std::memchr(puffer.data(), '\n', *gelesen)))
            return stelle + static_cast<std::uint64_t>(zeilenende - puffer.data()) + 1;
        stelle += *gelesen;
    }
}

// A part of a first pass: its records read from `anfang` on, its sections
// and lines counted from there, the first line as 2; where its reading
// ended, and the line the next record begins on.
struct Vorlaufteil {
    Registervorlauf vorlauf;
    std::uint64_t ende = 0;
    long zeile_danach = 2;
    Versuch<void> gelesen;
};

void Teil_Lesen(Bereichsquelle& datei, std::uint64_t anfang, std::uint64_t bis, char trenner,
                std::uint64_t abschnittsgroesse, Vorlaufteil& teil,
                const std::function<bool(std::uint64_t verbraucht)>& weiter, long zeile = 2)
{
    const std::unique_ptr<Quelle> bytes = datei.Bereich(anfang, Bereichsquelle::Ende);
    Csv_Leser leser(*bytes, trenner, zeile);
    teil.gelesen = Vorlauf_Fortsetzen(leser, teil.vorlauf, abschnittsgroesse,
                                      bis == Bereichsquelle::Ende ? bis : bis - anfang, weiter);
    teil.ende = anfang + leser.Verbraucht();
    teil.zeile_danach = leser.Zeile();
}

// Where the parts begin: after the header, then at the first line that
// begins in each `teile`-th of the file; parts that would be empty left out.
Versuch<std::vector<std::uint64_t>> Teilanfaenge(Bereichsquelle& datei, std::uint64_t groesse, std::uint64_t daten,
                                                 unsigned teile)
{
    std::vector<std::uint64_t> anfaenge{daten};
    for (unsigned i = 1; i < teile; ++i) {
        const Versuch<std::uint64_t> anfang = Zeilenanfang(datei, std::max(daten, groesse / teile * i));
        if (!anfang)
            return anfang.Grund();
        if (*anfang > anfaenge.back() && *anfang < groesse)
            anfaenge.push_back(*anfang);
    }
    return anfaenge;
}

// Where the pass stands, in the file.
struct Teilstand {
    std::uint64_t ende;
    long zeile;
};

// A part's sections, evidence and records behind those of `vorlauf`: its
// bytes counted from `anfang`, its lines `zeilen_davor` on.
void Anfuegen(Registervorlauf& vorlauf, const Registervorlauf& teil, std::uint64_t anfang, long zeilen_davor)
{
    for (const Abschnitt& abschnitt : teil.abschnitte)
        vorlauf.abschnitte.push_back({abschnitt.anfang + anfang, abschnitt.zeile + zeilen_davor,
                                      abschnitt.datensaetze_davor + vorlauf.datensaetze});
    vorlauf.belege.Anhaengen(teil.belege, zeilen_davor);
    vorlauf.datensaetze += teil.datensaetze;
}

// The parts after the first, in order behind it: each where the records
// before it end exactly where it begins; else read again from there, its
// lines counted on.
Versuch<void> Teile_Fuegen(Bereichsquelle& datei, const std::vector<std::uint64_t>& anfaenge,
                           std::vector<Vorlaufteil>& teile, char trenner, std::uint64_t abschnittsgroesse,
                           Registervorlauf& vorlauf, Teilstand& stand)
{
    for (std::size_t i = 0; i < teile.size(); ++i) {
        const std::uint64_t anfang = anfaenge[i + 1];
        const std::uint64_t bis = i + 2 < anfaenge.size() ? anfaenge[i + 2] : Bereichsquelle::Ende;
        if (stand.ende >= bis)
            continue;
        Vorlaufteil& teil = teile[i];
        long zeilen_davor = stand.zeile - 2;
        if (stand.ende != anfang) {
            teil = Vorlaufteil{};
            teil.vorlauf.kopf = vorlauf.kopf;
            Teil_Lesen(datei, stand.ende, bis, trenner, abschnittsgroesse, teil, {}, stand.zeile);
            zeilen_davor = 0;
        }
        if (!teil.gelesen)
            return teil.gelesen.Grund();
        Anfuegen(vorlauf, teil.vorlauf, stand.ende, zeilen_davor);
        stand = {teil.ende, teil.zeile_danach + zeilen_davor};
    }
    return {};
}

} // namespace

Versuch<std::vector<std::string>> Kopffelder_Lesen(Csv_Leser& leser)
{
    Csv_Datensatz satz;
    const Versuch<bool> gelesen = leser.Lesen(satz);
    if (!gelesen)
        return gelesen.Grund();
    if (!*gelesen)
        return Fehlschlag{Fehlerart::Kein_Kopf, "Die Eingabe ist leer"};
    std::vector<std::string> namen;
    for (const std::string_view feld : satz.felder)
        namen.push_back(Als_Utf8(Formelschutz_Entfernen(feld)));
    return namen;
}

Versuch<Registerkopf> Vorlaufkopf_Lesen(Csv_Leser& leser, const Spaltenwahl& wahl)
{
    const Versuch<std::vector<std::string>> namen = Kopffelder_Lesen(leser);
    if (!namen)
        return namen.Grund();
    return Kopf_Erkennen(std::vector<std::string_view>(namen->begin(), namen->end()), wahl);
}

Versuch<void> Vorlauf_Fortsetzen(Csv_Leser& leser, Registervorlauf& vorlauf, std::uint64_t abschnittsgroesse,
                                 std::uint64_t bis, const std::function<bool(std::uint64_t verbraucht)>& weiter)
{
    // Only the MAK field of each record matters, and only its separators and
    // digits, which are ASCII in any encoding: the records as they come.
    const std::size_t mak = vorlauf.kopf.Quellspalte(vorlauf.kopf.spalten.mak);
    const std::size_t qbw = vorlauf.kopf.qbw.value_or(std::string_view::npos);
    vorlauf.abschnitte.push_back({leser.Verbraucht(), leser.Zeile(), vorlauf.datensaetze});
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
            vorlauf.abschnitte.push_back({leser.Verbraucht(), leser.Zeile(), vorlauf.datensaetze});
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
        vorlauf.abschnitte.push_back({leser.Verbraucht(), leser.Zeile(), vorlauf.datensaetze});
    return vorlauf;
}

Versuch<Registervorlauf> Vorlauf_In_Teilen(Bereichsquelle& datei, std::uint64_t groesse, char trenner, unsigned teile,
                                           std::uint64_t abschnittsgroesse,
                                           const std::function<bool(std::uint64_t verbraucht)>& weiter,
                                           const Spaltenwahl& wahl)
{
    const std::unique_ptr<Quelle> bytes = datei.Bereich(0, Bereichsquelle::Ende);
    Csv_Leser leser(*bytes, trenner);
    Versuch<Registerkopf> kopf = Vorlaufkopf_Lesen(leser, wahl);
    if (!kopf)
        return kopf.Grund();
    Versuch<std::vector<std::uint64_t>> anfaenge = Teilanfaenge(datei, groesse, leser.Verbraucht(), teile);
    if (!anfaenge)
        return anfaenge.Grund();

    // Every part but the first counts its lines from 2, as after a header,
    // until it is known where it begins.
    std::vector<Vorlaufteil> weitere(anfaenge->size() - 1);
    std::vector<std::atomic<std::uint64_t>> gelesen_von(weitere.size());
    std::atomic<bool> halt = false;
    std::vector<std::jthread> threads;
    for (std::size_t i = 0; i < weitere.size(); ++i) {
        weitere[i].vorlauf.kopf = *kopf;
        threads.emplace_back([&, i] {
            Teil_Lesen(datei, (*anfaenge)[i + 1], i + 2 < anfaenge->size() ? (*anfaenge)[i + 2] : Bereichsquelle::Ende,
                       trenner, abschnittsgroesse, weitere[i], [&](std::uint64_t verbraucht) {
                           gelesen_von[i].store(verbraucht, std::memory_order_relaxed);
                           return !halt.load(std::memory_order_relaxed);
                       });
        });
    }
    Registervorlauf vorlauf;
    vorlauf.kopf = std::move(*kopf);
    bool abgebrochen = false;
    Versuch<void> gelesen =
        Vorlauf_Fortsetzen(leser, vorlauf, abschnittsgroesse,
                           anfaenge->size() > 1 ? (*anfaenge)[1] : Bereichsquelle::Ende, [&](std::uint64_t verbraucht) {
                               for (const std::atomic<std::uint64_t>& anderer : gelesen_von)
                                   verbraucht += anderer.load(std::memory_order_relaxed);
                               abgebrochen = weiter && !weiter(verbraucht);
                               return !abgebrochen;
                           });
    halt = !gelesen || abgebrochen;
    threads.clear();
    if (!gelesen || abgebrochen)
        return gelesen ? Versuch<Registervorlauf>(std::move(vorlauf)) : gelesen.Grund();
    Teilstand stand{leser.Verbraucht(), leser.Zeile()};
    if (const Versuch<void> gefuegt =
            Teile_Fuegen(datei, *anfaenge, weitere, trenner, abschnittsgroesse, vorlauf, stand);
        !gefuegt)
        return gefuegt.Grund();
    if (vorlauf.abschnitte.empty())
        vorlauf.abschnitte.push_back({stand.ende, stand.zeile, vorlauf.datensaetze});
    return vorlauf;
}
