/*
 * Writes a rated register as CSV to a sink, section by section or from a whole table. Beginnen
 * must come first: it writes the header and keeps the separator, the decimal sign and the field
 * count for all that follows. Abschnitt gives a section its own writer into memory; Nehmen puts
 * the text out, reports the rows that could not be rated and returns the memory to frei_. The
 * order of the Nehmen calls is the order of the output. The mutex guards frei_ alone, which both
 * of them change.
 */
#include "dateien/Csv_Ausgabe.h"

#include "dateien/Csv_Registerschreiber.h"

namespace {

// A section's rows written as CSV into memory, and those that could not be
// rated.
class Csv_Abschnitt : public Abschnittsziel {
public:
    Csv_Abschnitt(std::string puffer, char trenner, Dezimalzeichen dezimal, bool begruendung, std::size_t kopffelder)
        : schreiber_(text_, trenner, dezimal, begruendung)
    {
        text_.text = std::move(puffer);
        // Beginnen has already written the header; this writer only needs its number of fields.
        schreiber_.Kopf_Voraus(kopffelder);
    }

    void Zeile(const Rohzeile& zeile, const Zeilenergebnis& ergebnis) override
    {
        schreiber_.Zeile(zeile, ergebnis);
        if (ergebnis.art == Zeilenergebnis::Art::Fehlerhaft)
            meldungen_.emplace_back(zeile.zeile, ergebnis.fehler);
    }

    // The text written; into memory, which cannot fail.
    std::string& Text()
    {
        // Finishes the writer first, so this belongs after the last row. The reference lets Nehmen
        // move the memory out.
        static_cast<void>(schreiber_.Beenden());
        return text_.text;
    }
    const std::vector<std::pair<long, std::string>>& Meldungen() const { return meldungen_; }

private:
    // Must stay above schreiber_, which is built on it: members are initialised in the order of
    // their declaration.
    Speichersenke text_;
    Csv_Registerschreiber schreiber_;
    std::vector<std::pair<long, std::string>> meldungen_;
};

} // namespace

Csv_Ausgabe::Csv_Ausgabe(Senke& aus, bool begruendung, Kopfmeldung kopf, Zeilenmeldung zeile)
    : aus_(aus), begruendung_(begruendung), kopfmeldung_(std::move(kopf)), zeilenmeldung_(std::move(zeile))
{
}

Versuch<void> Csv_Ausgabe::Beginnen(const Lesebefund& befund)
{
    trenner_ = befund.trenner;
    dezimal_ = befund.konvention.zeichen;
    kopffelder_ = befund.kopf.namen.size();
    if (kopfmeldung_)
        kopfmeldung_(befund.kopf);
    Csv_Registerschreiber schreiber(aus_, trenner_, dezimal_, begruendung_);
    schreiber.Kopf(befund.kopf.namen);
    return schreiber.Beenden();
}

std::string Csv_Ausgabe::Puffer()
{
    const std::lock_guard sperre(mutex_);
    if (frei_.empty())
        return {};
    std::string puffer = std::move(frei_.back());
    frei_.pop_back();
    // Drops the old text but keeps the memory, which is the point of using it again.
    puffer.clear();
    return puffer;
}

std::unique_ptr<Abschnittsziel> Csv_Ausgabe::Abschnitt(const Abschnittsmass& mass)
{
    std::string puffer = Puffer();
    // Rated, a row is about twice as long as read: room for it at once
    // rather than the text copied again and again as it grows.
    puffer.reserve(static_cast<std::size_t>(mass.bytes * 5 / 2));
    return std::make_unique<Csv_Abschnitt>(std::move(puffer), trenner_, dezimal_, begruendung_, kopffelder_);
}

Versuch<void> Csv_Ausgabe::Nehmen(std::unique_ptr<Abschnittsziel> abschnitt)
{
    // The section must be one that Abschnitt made; the cast does not check it.
    auto& geschrieben = static_cast<Csv_Abschnitt&>(*abschnitt);
    std::string& text = geschrieben.Text();
    // On a failed write the section's rows are neither reported nor counted.
    if (Versuch<void> raus = aus_.Schreiben(text); !raus)
        return raus;
    {
        // The lock covers only the return of the memory, not the write above, so other sections
        // need not wait for the sink.
        const std::lock_guard sperre(mutex_);
        frei_.push_back(std::move(text));
    }
    for (const auto& [zeile, meldung] : geschrieben.Meldungen()) {
        if (zeilenmeldung_)
            zeilenmeldung_(zeile, meldung);
        // Counted even when nobody is told.
        ++fehlerhafte_;
    }
    return {};
}

Versuch<void> Csv_Ausgabe::Tabelle(std::shared_ptr<Registertabelle> tabelle)
{
    Csv_Registerschreiber schreiber(aus_, trenner_, dezimal_, begruendung_);
    schreiber.Kopf_Voraus(kopffelder_);
    if (Versuch<void> geschrieben = tabelle->Schreiben(schreiber); !geschrieben)
        return geschrieben;
    // The table keeps the state of each row, so the failed ones are gathered after the writing, in
    // the table's order and with their line in the source.
    for (std::size_t zeile = 0; zeile < tabelle->Zeilen(); ++zeile) {
        if (tabelle->Zustand(zeile) != Zeilenergebnis::Art::Fehlerhaft)
            continue;
        if (zeilenmeldung_)
            zeilenmeldung_(tabelle->Quellzeile(zeile), tabelle->Fehler(zeile));
        ++fehlerhafte_;
    }
    return {};
}
