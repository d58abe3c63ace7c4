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

Versuch<Registervorlauf> Vorlauf_In_Haelften(Bereichsquelle& datei, std::uint64_t groesse, char trenner,
                                             std::uint64_t abschnittsgroesse,
                                             const std::function<bool(std::uint64_t verbraucht)>& weiter,
                                             const Spaltenwahl& wahl)
{
    const std::unique_ptr<Quelle> bytes = datei.Bereich(0, Bereichsquelle::Ende);
    Csv_Leser leser(*bytes, trenner);
    Versuch<Registerkopf> kopf = Vorlaufkopf_Lesen(leser, wahl);
    if (!kopf)
        return kopf.Grund();
    Registervorlauf vorlauf;
    vorlauf.kopf = *kopf;
    const Versuch<std::uint64_t> mitte = Zeilenanfang(datei, std::max(leser.Verbraucht(), groesse / 2));
    if (!mitte)
        return mitte.Grund();

    // The second half counts its lines from 2, as after a header, until it
    // is known where it begins.
    std::atomic<bool> halt = false;
    Registervorlauf zweite;
    zweite.kopf = std::move(*kopf);
    Versuch<void> zweite_gelesen;
    std::jthread zweiter([&] {
        const std::unique_ptr<Quelle> haelfte = datei.Bereich(*mitte, Bereichsquelle::Ende);
        Csv_Leser leser_zwei(*haelfte, trenner, 2);
        zweite_gelesen = Vorlauf_Fortsetzen(leser_zwei, zweite, abschnittsgroesse, Bereichsquelle::Ende,
                                            [&halt](std::uint64_t) { return !halt.load(std::memory_order_relaxed); });
    });
    bool abgebrochen = false;
    Versuch<void> gelesen =
        Vorlauf_Fortsetzen(leser, vorlauf, abschnittsgroesse, *mitte, [&](std::uint64_t verbraucht) {
            abgebrochen = weiter && !weiter(2 * verbraucht);
            return !abgebrochen;
        });
    const bool passt = gelesen && !abgebrochen && leser.Verbraucht() == *mitte;
    halt = !passt;
    zweiter.join();
    if (passt) {
        if (!zweite_gelesen)
            return zweite_gelesen.Grund();
        const long zeilen_davor = leser.Zeile() - 2;
        for (Abschnitt abschnitt : zweite.abschnitte)
            vorlauf.abschnitte.push_back({abschnitt.anfang + *mitte, abschnitt.zeile + zeilen_davor});
        vorlauf.belege.Anhaengen(zweite.belege, zeilen_davor);
        vorlauf.datensaetze += zweite.datensaetze;
    } else if (gelesen && !abgebrochen) {
        gelesen = Vorlauf_Fortsetzen(leser, vorlauf, abschnittsgroesse, Bereichsquelle::Ende, weiter);
    }
    if (!gelesen)
        return gelesen.Grund();
    if (vorlauf.abschnitte.empty())
        vorlauf.abschnitte.push_back({leser.Verbraucht(), leser.Zeile()});
    return vorlauf;
}
