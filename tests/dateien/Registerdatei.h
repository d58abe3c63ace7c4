#pragma once

// A file's bytes, and what qbw bewerten writes for a register: what the
// register window's saved files and tables are compared with.

#include "dateien/Csv_Ausgabe.h"
#include "dateien/Verarbeitung.h"

#include <QByteArray>
#include <QFile>
#include <QString>

#include <string>
#include <string_view>

inline QByteArray Inhalt(const QString& pfad)
{
    QFile datei(pfad);
    datei.open(QIODevice::ReadOnly);
    return datei.readAll();
}

inline void Schreiben(const QString& pfad, const QByteArray& inhalt)
{
    QFile datei(pfad);
    datei.open(QIODevice::WriteOnly);
    datei.write(inhalt);
}

// How qbw's messages say to read a register by the other convention.
inline std::string_view Dezimaloption(Dezimalzeichen andere)
{
    return andere.Ist('.') ? "--dezimal ." : "--dezimal ,";
}

// What qbw bewerten writes for a register read as it reads one, its
// separator not guessed; nothing where it cannot be rated.
inline std::string Wie_Qbw(std::string_view register_text, bool begruendung = false, Dezimalzeichen regional = ',')
{
    Leseauftrag auftrag;
    auftrag.trenner_erkennen = false;
    auftrag.anzeige = regional;
    auftrag.umschalthinweis = Dezimaloption;
    Speicherquelle quelle(register_text);
    Speichersenke aus;
    Csv_Ausgabe senke(aus, begruendung, {}, {});
    if (!Strom_Verarbeiten(quelle, auftrag, senke).gelesen)
        return {};
    return aus.text;
}

inline QByteArray Qbw_Ausgabe(const QString& pfad, bool begruendung = false, Dezimalzeichen regional = ',')
{
    const QByteArray ein = Inhalt(pfad);
    return QByteArray::fromStdString(
        Wie_Qbw({ein.constData(), static_cast<std::size_t>(ein.size())}, begruendung, regional));
}
