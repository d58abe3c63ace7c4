/*
 * Rates the rows of a CSV register and writes them out with their results, either in one pass over
 * a stream or in sections on several threads. Both ways run through Zeilen_Bewerten, which joins
 * one reader to one writer. Worker threads rate a section into memory, messages included; the
 * calling thread then writes the text and passes on the messages in the register's order. Used
 * text buffers go back to the workers through a store guarded by a mutex.
 */
#include "dateien/Abschnittsweise.h"

#include "dateien/In_Abschnitten.h"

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
        // Drops the old text but keeps its memory, which is what the reuse is for.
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
    Csv_Registerschreiber schreiber(text, optionen.trenner, optionen.ausgabe, optionen.begruendung);
    // Abschnittsweise_Bewerten has written the header already, so a section's writer is given only
    // the number of columns.
    schreiber.Kopf_Voraus(leser.Kopf().size());

    Bewerteter_Abschnitt bewertet;
    const Versuch<Ausgang> ausgang =
        Zeilen_Bewerten(leser, schreiber, optionen.regel, [&bewertet](long zeile, std::string_view meldung) {
            // Kept rather than passed on, as sections may finish out of order; copied, because the
            // view need not outlast the call.
            bewertet.meldungen.emplace_back(zeile, meldung);
        });
    if (ausgang)
        bewertet.ausgang = *ausgang;
    else
        bewertet.lesefehler = ausgang.Grund();
    static_cast<void>(schreiber.Beenden()); // into memory, which cannot fail
    bewertet.text = std::move(text.text);
    return bewertet;
}

} // namespace

Versuch<Ausgang> Zeilen_Bewerten(Registerleser& leser, Csv_Registerschreiber& schreiber, const Dezimalregel& regel,
                                 const Zeilenmeldung& meldung)
{
    Ausgang ausgang = Alle_Bewertet;
    Rohzeile zeile;
    Zeilenergebnis ergebnis;
    // A failed write ends the loop without an error of its own, and the result looks like a normal
    // end. Register_Bewerten learns of it from schreiber.Beenden().
    while (!schreiber.Gescheitert()) {
        const Versuch<bool> gelesen = leser.Naechste(zeile);
        if (!gelesen)
            return gelesen.Grund();
        if (!*gelesen)
            break;
        Zeile_Bewerten(zeile, leser.Spaltenzuordnung(), regel, ergebnis);
        // Read and written with the same separator, a plain line is written
        // as it stands.
        schreiber.Zeile(zeile, ergebnis);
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
    // Comes before the writer exists, so that a register without a usable header leaves the output
    // empty.
    if (const Versuch<void> kopf = leser.Kopf_Lesen(optionen.spalten); !kopf)
        return kopf.Grund();
    if (optionen.kopf_gelesen)
        optionen.kopf_gelesen(leser.Gelesener_Kopf());
    Csv_Registerschreiber schreiber(aus, optionen.trenner, optionen.ausgabe, optionen.begruendung);
    schreiber.Kopf(leser.Kopf());
    Versuch<Ausgang> ausgang = Zeilen_Bewerten(leser, schreiber, optionen.regel, meldung);
    // What was read before a read error is written all the same.
    if (const Versuch<void> geschrieben = schreiber.Beenden(); !geschrieben)
        return geschrieben.Grund();
    return ausgang;
}

// Reads from the section's beginning up to the next one's, the last section to the end of the
// file: with beginnings 0, 1000 and 2000, section 1 runs from 1000 to 2000. Each member is built
// on the one before it, so their order in the class matters.
Abschnittsleser::Abschnittsleser(Bereichsquelle& datei, std::span<const Abschnitt> abschnitte, std::size_t nummer,
                                 char trenner, const Registerkopf& kopf)
    : bytes_(datei.Bereich(abschnitte[nummer].anfang,
                           nummer + 1 < abschnitte.size() ? abschnitte[nummer + 1].anfang : Bereichsquelle::Ende)),
      zeilen_(*bytes_, trenner, abschnitte[nummer].zeile), leser_(zeilen_, Quellform::Csv, kopf)
{
}

Abschnittsplan Abschnitte_Planen(unsigned kerne, std::uint64_t speicher)
{
    Abschnittsplan plan;
    plan.threads = std::max(1U, kerne);
    plan.voraus = plan.threads + 1;
    // A section in work or waiting takes its bytes read and about 2.5 times
    // as many written.
    const std::uint64_t je_abschnitt = speicher * 2 / (7 * (plan.threads + plan.voraus));
    // je_abschnitt solves 3.5 * size * (threads + voraus) = speicher in whole numbers: 4 threads,
    // 5 ahead and 12 MiB give 25165824 / 63 = 399457 bytes. The floor of 64 KiB goes before the
    // memory figure: 64 threads would give 27869 and get 65536.
    plan.groesse = std::clamp<std::uint64_t>(je_abschnitt, std::uint64_t{64} << 10, Abschnittsgroesse);
    return plan;
}

Versuch<Ausgang> Abschnittsweise_Bewerten(Bereichsquelle& datei, const Registervorlauf& vorlauf, Senke& aus,
                                          const Zeilenmeldung& meldung, const Registeroptionen& optionen,
                                          const Abschnittsplan& plan)
{
    const std::vector<Abschnitt>& abschnitte = vorlauf.abschnitte;
    Csv_Registerschreiber schreiber(aus, optionen.trenner, optionen.ausgabe, optionen.begruendung);
    schreiber.Kopf(vorlauf.kopf.namen);
    // Finished before any section is written: their texts go straight to aus, past this writer,
    // and a header still held back would land behind them.
    if (const Versuch<void> geschrieben = schreiber.Beenden(); !geschrieben)
        return geschrieben.Grund();

    Pufferlager puffer;
    Versuch<Ausgang> ausgang = Alle_Bewertet;
    In_Abschnitten<Bewerteter_Abschnitt>(
        abschnitte.size(), plan.threads, plan.voraus,
        [&](std::size_t nummer) {
            Abschnittsleser leser(datei, abschnitte, nummer, optionen.trenner, vorlauf.kopf);
            // Serves only to size the text buffer. The last section's end is not known here, so
            // the planned size is taken for it.
            const std::uint64_t bytes = nummer + 1 < abschnitte.size()
                                            ? abschnitte[nummer + 1].anfang - abschnitte[nummer].anfang
                                            : plan.groesse;
            return Abschnitt_Bewerten(leser.Leser(), optionen, puffer.Nehmen(), bytes);
        },
        [&](std::size_t, Bewerteter_Abschnitt bewertet) {
            if (const Versuch<void> geschrieben = aus.Schreiben(bewertet.text); !geschrieben) {
                ausgang = geschrieben.Grund();
                return false;
            }
            puffer.Zurueck(std::move(bewertet.text));
            for (const auto& [zeile, text] : bewertet.meldungen)
                meldung(zeile, text);
            // The rows read before the error are written and their messages passed on by now. The
            // error replaces an outcome of faulty rows from earlier sections.
            if (bewertet.lesefehler) {
                ausgang = *bewertet.lesefehler;
                return false;
            }
            if (bewertet.ausgang == Zeilen_Fehlerhaft)
                ausgang = Zeilen_Fehlerhaft;
            return true;
        });
    return ausgang;
}
