/*
 * Collects a register in one shared table by either of two ways. For a file read twice, Beginnen
 * creates the table at full size before threads fill their sections and Nehmen takes these over; a
 * workbook's table arrives finished through Tabelle.
 */
#include "dateien/Tabellensenke.h"

#include "dateien/Speicherseiten.h"

namespace {

class Tabellenabschnitt : public Abschnittsziel {
public:
    explicit Tabellenabschnitt(Registertabelle::Abschnitt abschnitt) : abschnitt_(std::move(abschnitt)) {}
    void Zeile(const Rohzeile& zeile, const Zeilenergebnis& ergebnis) override
    {
        abschnitt_.Anhaengen(zeile, ergebnis);
    }
    Registertabelle::Abschnitt& Gefuellt() { return abschnitt_; }

private:
    Registertabelle::Abschnitt abschnitt_;
};

} // namespace

Versuch<void> Tabellensenke::Beginnen(const Lesebefund& befund)
{
    // A workbook's rows come as a table of their own.
    if (!befund.blaetter.isEmpty())
        return {};
    // Without the count of rows no section's place in the table could be known.
    if (!befund.zeilen)
        return Fehlschlag{Fehlerart::Keine_Datei,
                          "Eine Tabelle wird nur aus einer Datei gelesen, die sich zweimal lesen lässt"};
    tabelle_ = std::make_shared<Registertabelle>(befund.kopf.namen, befund.kopf.spalten, befund.regel);
    tabelle_->Platz_Machen(*befund.zeilen, befund.bytes, &Grosse_Seiten);
    return {};
}

std::unique_ptr<Abschnittsziel> Tabellensenke::Abschnitt(const Abschnittsmass& mass)
{
    // Sections get ranges that do not overlap, so threads can fill them side by side. With 80000
    // bytes before it and 40000 of its own, a section gets bytes 80000 to 120000, counted from the
    // first record, not the file's start.
    return std::make_unique<Tabellenabschnitt>(
        tabelle_->Abschnitt_Fuellen(mass.zeilen_davor, mass.zeilen, mass.bytes_davor, mass.bytes_davor + mass.bytes));
}

Versuch<void> Tabellensenke::Nehmen(std::unique_ptr<Abschnittsziel> abschnitt)
{
    // The cast is unchecked: only sections made by Abschnitt above may come here.
    return tabelle_->Uebernehmen(std::move(static_cast<Tabellenabschnitt&>(*abschnitt).Gefuellt()));
}

Versuch<void> Tabellensenke::Tabelle(std::shared_ptr<Registertabelle> tabelle)
{
    tabelle_ = std::move(tabelle);
    return {};
}

Versuch<void> Tabellensenke::Beenden()
{
    if (tabelle_)
        tabelle_->Abschnitte_Beenden();
    return {};
}
