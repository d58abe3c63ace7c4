/*
 * Writes a header row and one row per catalogue entry to the sink as semicolon-separated CSV, and
 * returns what closing the writer reports.
 */
#include "register/Katalog.h"

#include "catalogue/Data_Unit.h"
#include "evaluation/Zahlformat.h"

Versuch<void> Katalog_Schreiben(Senke& aus, Dezimalzeichen dezimal)
{
    Csv_Schreiber csv(aus, ';');
    for (const char* spalte : {"Index", "Nr", "Name", "Beschreibung", "Bew_R", "Bew_MAK", "Bew_WGK"})
        csv.Feld(spalte);
    csv.Zeilenende();
    // Catalogue indices start at 1 and include R_Satz_Anzahl itself.
    for (int i = 1; i <= R_Satz_Anzahl; ++i) {
        const TR_Satz& satz = R_Saetze[i];
        csv.Feld(std::to_string(i));
        csv.Feld(std::to_string(satz.Nr));
        csv.Feld(satz.Name);
        csv.Feld(satz.Beschreibung);
        for (const double bewertung : {satz.Bew_R, satz.Bew_MAK, satz.Bew_WGK})
            csv.Feld(Format_Kuerzeste(bewertung, dezimal));
        csv.Zeilenende();
    }
    return csv.Beenden();
}
