/*
 * Turns the selected rows into a table of texts, names first, and hands it to Ergebnistabelle with
 * a title of file and time. Positions on screen are translated to model columns, so moved columns
 * are copied as the user sees them.
 */
#include "verzeichnis/Zeilenkopie.h"

#include "bausteine/Ergebnistabelle.h"

#include <QHeaderView>
#include <QTableView>

#include <algorithm>

QMimeData* Zeilenkopie(const QTableView& tabelle, const QString& datei)
{
    QModelIndexList zeilen = tabelle.selectionModel()->selectedRows();
    if (zeilen.isEmpty())
        return nullptr;
    // The selection lists rows in no promised order; sorting brings them into the order of the
    // table.
    std::sort(zeilen.begin(), zeilen.end(),
              [](const QModelIndex& a, const QModelIndex& b) { return a.row() < b.row(); });
    const QAbstractItemModel* modell = tabelle.model();
    const QHeaderView* kopf = tabelle.horizontalHeader();
    QList<QStringList> tabellentext;
    QStringList namen;
    // Names and fields must walk the header the same way, or a field would land under another
    // column's name. Hidden sections are counted too.
    for (int stelle = 0; stelle < kopf->count(); ++stelle)
        namen << modell->headerData(kopf->logicalIndex(stelle), Qt::Horizontal, Qt::EditRole).toString();
    tabellentext << namen;
    for (const QModelIndex& zeile : zeilen) {
        QStringList felder;
        for (int stelle = 0; stelle < kopf->count(); ++stelle)
            felder << modell->index(zeile.row(), kopf->logicalIndex(stelle)).data(Qt::EditRole).toString();
        tabellentext << felder;
    }
    return Ergebnistabelle(datei + ", " + Zeitpunkt(), tabellentext, {});
}
