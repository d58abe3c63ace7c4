#include "register/Abschnittsweise.h"

#include "register/In_Teilen.h"

#include <mutex>
#include <optional>
#include <string>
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

// The memory of texts written, for the parts after them: a part's text is
// about as large as the one before.
class Pufferlager {
public:
    std::string Nehmen()
    {
        const std::lock_guard sperre(mutex_);
        if (frei_.empty())
            return {};
        std::string puffer = std::move(frei_.back());
        frei_.pop_back();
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

Teil Teil_Bewerten(Registerleser& leser, const Registeroptionen& optionen, std::string puffer)
{
    Speichersenke text;
    text.text = std::move(puffer);
    RegisterSchreiber schreiber(text, optionen.trenner, optionen.ausgabe, optionen.begruendung);
    schreiber.Kopf_Voraus(leser.Kopf().size());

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

} // namespace

Abschnittsleser::Abschnittsleser(Bereichsquelle& datei, std::span<const Abschnitt> abschnitte, std::size_t nummer,
                                 char trenner, const Registerleser& kopf)
    : bytes_(datei.Bereich(abschnitte[nummer].anfang,
                           nummer + 1 < abschnitte.size() ? abschnitte[nummer + 1].anfang : Bereichsquelle::Ende)),
      zeilen_(*bytes_, trenner, abschnitte[nummer].zeile), leser_(zeilen_, kopf)
{
}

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

    Pufferlager puffer;
    Versuch<Ausgang> ausgang = Alle_Bewertet;
    In_Teilen<Teil>(
        abschnitte.size(), threads,
        [&](std::size_t nummer) {
            Abschnittsleser teil(datei, abschnitte, nummer, optionen.trenner, kopf);
            return Teil_Bewerten(teil.Leser(), optionen, puffer.Nehmen());
        },
        [&](std::size_t, Teil teil) {
            if (const Versuch<void> geschrieben = aus.Schreiben(teil.text); !geschrieben) {
                ausgang = Fehlschlag{geschrieben.Meldung()};
                return false;
            }
            puffer.Zurueck(std::move(teil.text));
            for (const auto& [zeile, text] : teil.meldungen)
                meldung(zeile, text);
            if (teil.lesefehler) {
                ausgang = Fehlschlag{*teil.lesefehler};
                return false;
            }
            if (teil.ausgang == Zeilen_Fehlerhaft)
                ausgang = Zeilen_Fehlerhaft;
            return true;
        });
    return ausgang;
}
