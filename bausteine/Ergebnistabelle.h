#pragma once

// A small table of results for the clipboard: a head line (what it is and
// when), then the table as tab-separated text for spreadsheets and as an
// HTML table for word processors, with lines of text below it. Each number
// keeps a cell of its own.

#include <QList>
#include <QString>
#include <QStringList>

class QMimeData;

QMimeData* Ergebnistabelle(const QString& kopf, const QList<QStringList>& zeilen, const QStringList& darunter);

// "15.12.2026 17:30": when a copy was made.
QString Zeitpunkt();
