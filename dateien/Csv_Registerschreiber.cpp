/*
 * Writes a rated register as CSV: each row's own fields first, then one field for each result
 * column. Kopf or Kopf_Voraus has to run before the first Zeile, since it sets the field count
 * short rows are filled up to; the result texts then stand under their names.
 */
#include "dateien/Csv_Registerschreiber.h"

#include "evaluation/Zahlformat.h"

#include <cmath>

// With ';' as separator and another decimal sign the flag is true; with ',' it is false whatever
// the decimal sign, as codes are joined by commas.
Csv_Registerschreiber::Csv_Registerschreiber(Senke& senke, char trenner, Dezimalzeichen dezimal, bool begruendung)
    : csv_(senke, trenner), dezimal_(dezimal), spalten_(Ergebnisspalten(begruendung)),
      // The texts of results are made of digits, the decimal separator and
      // "- /EU= ", "E" of large numbers, and the codes' "R", blanks, slashes
      // and the commas between them.
      schlichte_ergebnisse_(!dezimal.Ist(trenner) &&
                            std::string_view("0123456789-+ /=EUR,").find(trenner) == std::string_view::npos)
{
}

void Csv_Registerschreiber::Kopf(const std::vector<std::string>& namen)
{
    // Kopf_Voraus has set the count already, and it must stay as it is.
    if (nur_zeilen_)
        return;
    kopffelder_ = namen.size();
    for (const std::string& feld : namen)
        csv_.Feld(feld);
    for (const Ergebnisspalte& spalte : spalten_)
        csv_.Feld(spalte.name);
    csv_.Zeilenende();
}

void Csv_Registerschreiber::Felder(const Rohzeile& zeile)
{
    if (!zeile.schlichte_zeile.empty()) {
        csv_.Schlichtes_Feld(zeile.schlichte_zeile);
        return;
    }
    for (std::size_t spalte = 0; spalte < zeile.felder.size(); ++spalte) {
        // Values may be fewer than fields, or none at all, as from Csv_Zeilenquelle.
        const Zellwert wert = spalte < zeile.werte.size() ? zeile.werte[spalte] : Zellwert{};
        if (std::isnan(wert.zahl) || wert.datum) {
            csv_.Feld(zeile.felder[spalte]);
            continue;
        }
        zahl_ = Format_Kuerzeste(wert.zahl, dezimal_);
        csv_.Feld(zahl_);
    }
}

void Csv_Registerschreiber::Zeile(const Rohzeile& zeile, const Zeilenergebnis& ergebnis)
{
    Felder(zeile);
    // With a header of 5 fields, a row of 3 gets two empty ones; a row of 7 gets none, and its
    // results begin at the eighth field.
    for (std::size_t i = zeile.felder.size(); i < kopffelder_; ++i)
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
