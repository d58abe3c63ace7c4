/*
 * Builds the same rows twice, as plain text and as HTML, so that the pasting program can take
 * either form.
 */
#include "ui/Ergebnistabelle.h"

#include <QMimeData>

QMimeData* Ergebnistabelle(const QList<QStringList>& zeilen, const QStringList& darunter)
{
    QString text;
    QString html = "<table>";
    for (const QStringList& zeile : zeilen) {
        text += zeile.join('\t') + '\n';
        html += "<tr>";
        for (const QString& zelle : zeile)
            html += "<td>" + zelle.toHtmlEscaped() + "</td>";
        html += "</tr>";
    }
    html += "</table>";
    for (const QString& satz : darunter) {
        text += satz + '\n';
        html += "<p>" + satz.toHtmlEscaped() + "</p>";
    }
    auto* daten = new QMimeData;
    daten->setText(text);
    daten->setHtml(html);
    // The caller owns the object until it passes it on, for instance to QClipboard::setMimeData.
    return daten;
}
