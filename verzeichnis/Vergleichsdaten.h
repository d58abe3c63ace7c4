#pragma once

// The substitution check of 2 to 4 rows as a table: one column a substance,
// the first the one in use, the others its candidates; the inputs, the
// three scores and QBW, each with its sign against the substance in use,
// the reasons, and the verdict on each candidate in words. Shown by the
// comparison window, copied, and written to its report from the same data:
// the register's texts in it as shown (Fremdtext), for it is a record of the
// check, not the register's data.

#include "evaluation/Dezimalzeichen.h"
#include "register/Registertabelle.h"

#include <QList>
#include <QString>
#include <QStringList>

#include <vector>

class Seitensatz;

struct Vergleichsdaten {
    QStringList rollen;        // "Stoff in Verwendung", "Ersatzstoff 1", …
    QStringList namen;         // the substances, in that order
    QStringList kopf;          // an empty corner, then "Stoff in Verwendung: Benzol", "Ersatzstoff 1: Toluol", …
    QList<QStringList> zeilen; // a label, then one cell a substance
    QStringList urteile;       // "Ersatzstoff 1 (Toluol): senkt QBW …", one a candidate
};

Vergleichsdaten Vergleichsdaten_Machen(const Registertabelle& tabelle, const std::vector<std::size_t>& zeilen,
                                       Dezimalzeichen dezimal);

// Sets the comparison on a record's pages: a table of a column each, the
// names in its first row, and the verdicts below it.
void Vergleich_Setzen(Seitensatz& satz, const Vergleichsdaten& daten);
