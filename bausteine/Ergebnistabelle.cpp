/*
 * Builds one clipboard object in a single pass that feeds each cell both to a tab-separated writer
 * and to an HTML string, so that both forms hold the same rows in the same order.
 */
#include "bausteine/Ergebnistabelle.h"

#include "register/Csv_Schreiber.h"

#include <QDateTime>
#include <QMimeData>

QString Zeitpunkt()
{
    return QDateTime::currentDateTime().toString("dd.MM.yyyy HH:mm");
}

QMimeData* Ergebnistabelle(const QString& kopf, const QList<QStringList>& zeilen, const QStringList& darunter)
{
    // Tabs and line breaks inside a cell are quoted, as spreadsheets read them.
    Speichersenke text;
    Csv_Schreiber tsv(text, '\t');
    tsv.Feld(kopf.toStdString());
    tsv.Zeilenende();
    QString html = "<p><b>" + kopf.toHtmlEscaped() + "</b></p><table border=\"1\" cellspacing=\"0\">";
    for (const QStringList& zeile : zeilen) {
        html += "<tr>";
        for (const QString& zelle : zeile) {
            tsv.Feld(zelle.toStdString());
            // Escaping comes before the line breaks are replaced: the other way round the inserted
            // tags would be escaped too and show as text.
            html += "<td>" + zelle.toHtmlEscaped().replace('\n', "<br>") + "</td>";
        }
        tsv.Zeilenende();
        html += "</tr>";
    }
    html += "</table>";
    for (const QString& satz : darunter) {
        tsv.Feld(satz.toStdString());
        tsv.Zeilenende();
        html += "<p>" + satz.toHtmlEscaped() + "</p>";
    }
    static_cast<void>(tsv.Beenden()); // into memory, which cannot fail
    // Handed out without an owner: the caller must pass it on or delete it.
    auto* daten = new QMimeData;
    daten->setText(QString::fromStdString(text.text));
    daten->setHtml(html);
    return daten;
}
