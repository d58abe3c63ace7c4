/*
 * Rates a CSV register on several threads while output and messages keep the file's order.
 * Vorlauf_In_Haelften goes through the file first, one thread to each half, and gives the header
 * and the offsets and line numbers where sections begin; Abschnitte_Planen works out thread count
 * and section size from the memory given. Abschnittsweise_Bewerten then writes the header, has
 * each section rated into memory through Abschnittsleser and Abschnitt_Bewerten, and writes the
 * finished texts one after another. The sections share a pool of text buffers, guarded by a mutex.
 */
#include "register/Abschnittsweise.h"

#include "register/In_Abschnitten.h"

#include <algorithm>
#include <array>
#include <atomic>
#include <cstring>
#include <mutex>
#include <optional>
#include <string>
#include <thread>
#include <utility>
#include <vector>

namespace {

// One section, rated: what it writes and what it has to say.
struct Bewerteter_Abschnitt {
    std::string text;
    std::vector<std::pair<long, std::string>> meldungen;
    Ausgang ausgang = Alle_Bewertet;
    std::optional<Fehlschlag> lesefehler; // the section could not be read to its end
};

// The memory of texts written, for the sections after them: a section's
// text is about as large as the one before.
class Pufferlager {
public:
    std::string Nehmen()
    {
        const std::lock_guard sperre(mutex_);
        if (frei_.empty())
            return {};
        std::string puffer = std::move(frei_.back());
        frei_.pop_back();
        // Clearing drops the characters but keeps the allocation, which is what makes the reserve
        // in Abschnitt_Bewerten cheap for later sections.
        puffer.clear();
        return puffer;
    }
    void Zurueck(std::string puffer)
    {
        const std::lock_guard sperre(mutex_);
        frei_.push_back(std::move(puffer));
    }

private:
    std::mutex mutex_;
    std::vector<std::string> frei_;
};

Bewerteter_Abschnitt Abschnitt_Bewerten(Registerleser& leser, const Registeroptionen& optionen, std::string puffer,
                                        std::uint64_t bytes)
{
    Speichersenke text;
    text.text = std::move(puffer);
    // Rated, a row is about twice as long as read: room for it at once
    // rather than the text copied again and again as it grows.
    text.text.reserve(static_cast<std::size_t>(bytes * 5 / 2));
    Registerschreiber schreiber(text, optionen.trenner, optionen.ausgabe, optionen.begruendung);
    schreiber.Kopf_Voraus(leser.Kopf().size());

    Bewerteter_Abschnitt bewertet;
    // Messages are copied and kept with the section, because sections finish in any order and
    // `meldung` must hear them in the file's.
    const Versuch<Ausgang> ausgang =
        Zeilen_Bewerten(leser, schreiber, optionen.regel, [&bewertet](long zeile, std::string_view meldung) {
            bewertet.meldungen.emplace_back(zeile, meldung);
        });
    // A read error does not discard the rows rated before it: their text and messages still go
    // back with the error.
    if (ausgang)
        bewertet.ausgang = *ausgang;
    else
        bewertet.lesefehler = ausgang.Grund();
    // Must come before the text is moved out, so that nothing the writer still holds is lost.
    static_cast<void>(schreiber.Beenden()); // into memory, which cannot fail
    bewertet.text = std::move(text.text);
    return bewertet;
}

// Where the first line that begins at `ab` or after begins; the end where
// none does.
Versuch<std::uint64_t> Zeilenanfang(Bereichsquelle& datei, std::uint64_t ab)
{
    const std::unique_ptr<Quelle> bytes = datei.Bereich(ab, Bereichsquelle::Ende);
    std::array<char, 4096> puffer{};
    // `stelle` is the file offset of puffer[0]. From 500 with the first LF at index 19, the result
    // is 520. Only LF counts, so a file without one gives its end.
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
    // Starting no earlier than the end of the header keeps a header longer than half the file out
    // of the second half.
    const Versuch<std::uint64_t> mitte = Zeilenanfang(datei, std::max(leser.Verbraucht(), groesse / 2));
    if (!mitte)
        return mitte.Grund();

    // The second half counts its lines from 2, as after a header, until it
    // is known where it begins.
    std::atomic<bool> halt = false;
    Registervorlauf zweite;
    zweite.kopf = std::move(*kopf);
    Versuch<void> zweite_gelesen;
    // Declared after all it refers to, so that on any way out the thread is joined before those
    // variables go.
    std::jthread zweiter([&] {
        const std::unique_ptr<Quelle> haelfte = datei.Bereich(*mitte, Bereichsquelle::Ende);
        Csv_Leser leser_zwei(*haelfte, trenner, 2);
        zweite_gelesen = Vorlauf_Fortsetzen(leser_zwei, zweite, abschnittsgroesse, Bereichsquelle::Ende,
                                            [&halt](std::uint64_t) { return !halt.load(std::memory_order_relaxed); });
    });
    bool abgebrochen = false;
    Versuch<void> gelesen =
        Vorlauf_Fortsetzen(leser, vorlauf, abschnittsgroesse, *mitte, [&](std::uint64_t verbraucht) {
            // Doubled because the other thread is taken to have read about as much.
            abgebrochen = weiter && !weiter(2 * verbraucht);
            return !abgebrochen;
        });
    // A quoted line break can put the cut inside a record: with the cut at 520 and that record
    // ending at 560, the second half began in mid-field and its result, errors included, is
    // worthless.
    const bool passt = gelesen && !abgebrochen && leser.Verbraucht() == *mitte;
    halt = !passt;
    // Joining comes before any look at `zweite` or `zweite_gelesen`, which the thread writes
    // without a lock.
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
        // Goes on from where the first reader stands, not from the cut; `weiter` now gets the
        // plain byte count, as only one thread reads.
        gelesen = Vorlauf_Fortsetzen(leser, vorlauf, abschnittsgroesse, Bereichsquelle::Ende, weiter);
    }
    if (!gelesen)
        return gelesen.Grund();
    // A register without rows still gets one section, since Abschnittsweise_Bewerten needs at
    // least one.
    if (vorlauf.abschnitte.empty())
        vorlauf.abschnitte.push_back({leser.Verbraucht(), leser.Zeile()});
    return vorlauf;
}

// `nummer` must be a valid index. Each member reads through the one declared before it, so their
// order in the class matters. Starting at the section's own line number makes messages name lines
// of the whole file.
Abschnittsleser::Abschnittsleser(Bereichsquelle& datei, std::span<const Abschnitt> abschnitte, std::size_t nummer,
                                 char trenner, const Registerkopf& kopf)
    : bytes_(datei.Bereich(abschnitte[nummer].anfang,
                           nummer + 1 < abschnitte.size() ? abschnitte[nummer + 1].anfang : Bereichsquelle::Ende)),
      zeilen_(*bytes_, trenner, abschnitte[nummer].zeile), leser_(zeilen_, Quellform::Csv, kopf)
{
}

// With 4 processors, 4 sections are in work and 5 may wait; 63 MiB then gives 2 MiB each, as 9
// times 2 times 3.5 is 63. The lower bound of 64 KiB wins over the memory limit when `speicher` is
// very small.
Abschnittsplan Abschnitte_Planen(unsigned kerne, std::uint64_t speicher)
{
    Abschnittsplan plan;
    plan.threads = std::max(1U, kerne);
    plan.voraus = plan.threads + 1;
    // A section in work or waiting takes its bytes read and about 2.5 times
    // as many written.
    const std::uint64_t je_abschnitt = speicher * 2 / (7 * (plan.threads + plan.voraus));
    plan.groesse = std::clamp<std::uint64_t>(je_abschnitt, std::uint64_t{64} << 10, Abschnittsgroesse);
    return plan;
}

Versuch<Ausgang> Abschnittsweise_Bewerten(Bereichsquelle& datei, const Registervorlauf& vorlauf, Senke& aus,
                                          const Zeilenmeldung& meldung, const Registeroptionen& optionen,
                                          const Abschnittsplan& plan)
{
    const std::vector<Abschnitt>& abschnitte = vorlauf.abschnitte;
    Registerschreiber schreiber(aus, optionen.trenner, optionen.ausgabe, optionen.begruendung);
    schreiber.Kopf(vorlauf.kopf.namen);
    // The header has to reach `aus` before the first section's text, which bypasses this writer.
    if (const Versuch<void> geschrieben = schreiber.Beenden(); !geschrieben)
        return geschrieben.Grund();

    Pufferlager puffer;
    Versuch<Ausgang> ausgang = Alle_Bewertet;
    In_Abschnitten<Bewerteter_Abschnitt>(
        abschnitte.size(), plan.threads, plan.voraus,
        [&](std::size_t nummer) {
            Abschnittsleser leser(datei, abschnitte, nummer, optionen.trenner, vorlauf.kopf);
            // The last section's end is not known here, so the planned size stands in; it only
            // steers how much memory is reserved.
            const std::uint64_t bytes = nummer + 1 < abschnitte.size()
                                            ? abschnitte[nummer + 1].anfang - abschnitte[nummer].anfang
                                            : plan.groesse;
            return Abschnitt_Bewerten(leser.Leser(), optionen, puffer.Nehmen(), bytes);
        },
        [&](std::size_t, Bewerteter_Abschnitt bewertet) {
            // Text goes out first, then its messages, then a read error ends the run. After a
            // failed write the section's messages are dropped.
            if (const Versuch<void> geschrieben = aus.Schreiben(bewertet.text); !geschrieben) {
                ausgang = geschrieben.Grund();
                return false;
            }
            puffer.Zurueck(std::move(bewertet.text));
            for (const auto& [zeile, text] : bewertet.meldungen)
                meldung(zeile, text);
            if (bewertet.lesefehler) {
                ausgang = *bewertet.lesefehler;
                return false;
            }
            // Once set, this result stays: later sections without faulty rows do not reset it,
            // though a read or write error replaces it.
            if (bewertet.ausgang == Zeilen_Fehlerhaft)
                ausgang = Zeilen_Fehlerhaft;
            return true;
        });
    return ausgang;
}
