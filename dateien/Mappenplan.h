#pragma once

// How a register is written into a workbook: which sheet it takes the place
// of, or that it is added as a sheet of its own; the names its part and its
// relationship get; and what of the old workbook is left out, because only
// the sheet replaced needed it, or because it would be wrong after it (the
// calculation chain, which Excel builds anew).

#include "dateien/Arbeitsmappe.h"
#include "dateien/Mappenbestand.h"

#include <QList>
#include <QSet>
#include <QString>

// The name of the worksheet a register saved into a workbook gets where it
// does not take the place of one.
inline const QString Verzeichnisblatt = QStringLiteral("Verzeichnis");

struct Mappenplan {
    int blatt = 0;               // the register's place among the workbook's sheets
    bool ersetzt = false;        // in place of the sheet there, which keeps its name and state; else added at the end
    QString name;                // the sheet's name
    long long nummer = 0;        // its sheetId
    QString kennung;             // the workbook's relationship to it
    QString teil;                // its part
    bool gewaehlt = false;       // the sheet shown when the workbook opens
    QString stilteil;            // the styles part
    QString stilkennung;         // where the workbook had none: the relationship to the new one
    QSet<QString> weg_kennungen; // the workbook's relationships left out
    QSet<QString> weg;           // parts left out, by their names in lower case
};

// The worksheet of `blaetter` a saved register takes the place of: the one
// it was read from (named `gelesen_aus`, where the workbook is the one it
// was read from), else one named Verzeichnisblatt; -1 where it is added.
int Ersetztes_Blatt(const QList<Blattinfo>& blaetter, const QString& gelesen_aus);

Mappenplan Planen(const Mappenbestand& bestand, const QString& gelesen_aus);

// The worksheets of a workbook written by a plan, and which of them holds
// the register.
struct Mappenblaetter {
    QList<Blattinfo> blaetter;
    int verzeichnis = 0;
};
Mappenblaetter Blaetter_Danach(const Mappenbestand& bestand, const Mappenplan& plan);
