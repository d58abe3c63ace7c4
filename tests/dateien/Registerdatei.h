#pragma once

// A file's bytes, and what qbw bewerten writes for a register file: what the
// register window's saved files are compared with.

#include "dateien/Abschnittsweise.h"
#include "register/Register.h"

#include <QByteArray>
#include <QFile>
#include <QString>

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

inline QByteArray Qbw_Ausgabe(const QString& pfad, const Registeroptionen& optionen)
{
    const QByteArray ein = Inhalt(pfad);
    Speicherquelle quelle({ein.constData(), static_cast<std::size_t>(ein.size())});
    Speichersenke aus;
    // Where the register cannot be rated, nothing: no saved file equals it.
    if (!Register_Bewerten(
            quelle, aus, [](long, std::string_view) {}, optionen))
        return {};
    return QByteArray::fromStdString(aus.text);
}
