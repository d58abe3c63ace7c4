#include "register/Abschnittsweise.h"

#include <condition_variable>
#include <mutex>
#include <optional>
#include <string>
#include <thread>
#include <utility>
#include <vector>

namespace {

// One part, rated: what it writes and what it has to say.
struct Teil {
    std::string text;
    std::vector<std::pair<long, std::string>> meldungen;
    Ausgang ausgang = Alle_Bewertet;
    std::optional<std::string> lesefehler; // the part could not be read to its end
};

// `puffer`: memory for the part's text, as a part written before leaves it.
Teil Teil_Bewerten(Bereichsquelle& datei, std::span<const Abschnitt> abschnitte, std::size_t nummer,
                   const Registerleser& kopf, const Registeroptionen& optionen, std::string puffer)
{
    const Abschnitt& abschnitt = abschnitte[nummer];
    const std::uint64_t ende = nummer + 1 < abschnitte.size() ? abschnitte[nummer + 1].anfang : Bereichsquelle::Ende;
    const std::unique_ptr<Quelle> bytes = datei.Bereich(abschnitt.anfang, ende);
    CsvZeilenquelle zeilen(*bytes, optionen.trenner, abschnitt.zeile);
    Registerleser leser(zeilen, kopf);
    Speichersenke text;
    text.text = std::move(puffer);
    text.text.clear();
    RegisterSchreiber schreiber(text, optionen.trenner, optionen.ausgabe, optionen.begruendung);
    schreiber.Kopf_Voraus(kopf.Kopf().size());

    Teil teil;
    const Versuch<Ausgang> ausgang =
        Zeilen_Bewerten(leser, schreiber, optionen.regel,
                        [&teil](long zeile, std::string_view meldung) { teil.meldungen.emplace_back(zeile, meldung); });
    if (ausgang)
        teil.ausgang = *ausgang;
    else
        teil.lesefehler = ausgang.Meldung();
    schreiber.Beenden(); // into memory
    teil.text = std::move(text.text);
    return teil;
}

// The parts in flight: taken by the threads in order, handed to the writer
// in order, no more than a few ahead of it.
class Teilfolge {
public:
    Teilfolge(std::size_t anzahl, std::size_t voraus) : teile_(anzahl), voraus_(voraus) {}

    // The number of the next part to rate, and memory for its text; nothing
    // once all are taken or the work is stopped.
    std::optional<std::size_t> Nehmen(std::string& puffer)
    {
        std::unique_lock sperre(mutex_);
        geaendert_.wait(
            sperre, [this] { return gestoppt_ || naechster_ >= teile_.size() || naechster_ < geschrieben_ + voraus_; });
        if (gestoppt_ || naechster_ >= teile_.size())
            return std::nullopt;
        if (!frei_.empty()) {
            puffer = std::move(frei_.back());
            frei_.pop_back();
        }
        return naechster_++;
    }

    // The memory of a part's text, once it is written.
    void Zurueckgeben(std::string puffer)
    {
        const std::lock_guard sperre(mutex_);
        frei_.push_back(std::move(puffer));
    }

    void Abgeben(std::size_t nummer, Teil teil)
    {
        {
            const std::lock_guard sperre(mutex_);
            teile_[nummer] = std::move(teil);
        }
        geaendert_.notify_all();
    }

    // The next part for the writer, once it is rated.
    Teil Schreiben()
    {
        std::unique_lock sperre(mutex_);
        geaendert_.wait(sperre, [this] { return teile_[geschrieben_].has_value(); });
        Teil teil = std::move(*teile_[geschrieben_]);
        teile_[geschrieben_++].reset();
        sperre.unlock();
        geaendert_.notify_all();
        return teil;
    }

    void Stoppen()
    {
        {
            const std::lock_guard sperre(mutex_);
            gestoppt_ = true;
        }
        geaendert_.notify_all();
    }

private:
    std::mutex mutex_;
    std::condition_variable geaendert_;
    std::vector<std::optional<Teil>> teile_;
    std::vector<std::string> frei_;
    std::size_t voraus_;
    std::size_t naechster_ = 0;
    std::size_t geschrieben_ = 0;
    bool gestoppt_ = false;
};

} // namespace

Versuch<Ausgang> Abschnittsweise_Bewerten(Bereichsquelle& datei, std::span<const Abschnitt> abschnitte, Senke& aus,
                                          const Zeilenmeldung& meldung, const Registeroptionen& optionen,
                                          unsigned threads)
{
    const std::unique_ptr<Quelle> anfang = datei.Bereich(0, abschnitte.front().anfang);
    CsvZeilenquelle kopfzeile(*anfang, optionen.trenner);
    Registerleser kopf(kopfzeile, Quellform::Csv);
    if (const Versuch<void> gelesen = kopf.KopfLesen(); !gelesen)
        return Fehlschlag{gelesen.Meldung()};
    RegisterSchreiber schreiber(aus, optionen.trenner, optionen.ausgabe, optionen.begruendung);
    schreiber.Kopf(kopf.Kopf());
    if (const Versuch<void> geschrieben = schreiber.Beenden(); !geschrieben)
        return Fehlschlag{geschrieben.Meldung()};

    Teilfolge folge(abschnitte.size(), 2 * static_cast<std::size_t>(threads));
    std::vector<std::jthread> arbeiter;
    arbeiter.reserve(threads);
    for (unsigned i = 0; i < threads; ++i)
        arbeiter.emplace_back([&] {
            std::string puffer;
            while (const std::optional<std::size_t> nummer = folge.Nehmen(puffer))
                folge.Abgeben(*nummer, Teil_Bewerten(datei, abschnitte, *nummer, kopf, optionen, std::move(puffer)));
        });

    // Whatever ends the writing early stops the threads before they are
    // joined.
    struct Stopp {
        Teilfolge& folge;
        ~Stopp() { folge.Stoppen(); }
    } stopp{folge};
    Ausgang ausgang = Alle_Bewertet;
    for (std::size_t i = 0; i < abschnitte.size(); ++i) {
        Teil teil = folge.Schreiben();
        if (const Versuch<void> geschrieben = aus.Schreiben(teil.text); !geschrieben)
            return Fehlschlag{geschrieben.Meldung()};
        folge.Zurueckgeben(std::move(teil.text));
        for (const auto& [zeile, text] : teil.meldungen)
            meldung(zeile, text);
        if (teil.lesefehler)
            return Fehlschlag{*teil.lesefehler};
        if (teil.ausgang == Zeilen_Fehlerhaft)
            ausgang = Zeilen_Fehlerhaft;
    }
    return ausgang;
}
