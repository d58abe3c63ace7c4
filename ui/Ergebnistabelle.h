#pragma once

// A small table of results for the clipboard: tab-separated text for
// spreadsheets and an HTML table for word processors, with lines of text
// below it.

#include <QList>
#include <QStringList>

class QMimeData;

QMimeData* Ergebnistabelle(const QList<QStringList>& zeilen, const QStringList& darunter);
