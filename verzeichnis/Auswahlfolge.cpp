/*
 * Remembers the order of selection, which the selection model does not keep: its signal updates
 * folge_, and Zeilen() reduces that to what is selected now.
 */
#include "verzeichnis/Auswahlfolge.h"

#include <QAbstractProxyModel>
#include <QItemSelectionModel>

#include <algorithm>

Auswahlfolge::Auswahlfolge(QItemSelectionModel& auswahl, const QAbstractProxyModel& filter, QObject* parent)
    : QObject(parent), auswahl_(auswahl), filter_(filter)
{
    connect(&auswahl, &QItemSelectionModel::selectionChanged, this, &Auswahlfolge::Geaendert);
}

std::vector<std::size_t> Auswahlfolge::Quellzeilen(const QItemSelection& auswahl) const
{
    std::vector<std::size_t> quelle;
    // A selected row yields one index per column; taking column 0 alone counts it once.
    for (const QModelIndex& index : filter_.mapSelectionToSource(auswahl).indexes())
        if (index.column() == 0)
            quelle.push_back(static_cast<std::size_t>(index.row()));
    return quelle;
}

void Auswahlfolge::Geaendert(const QItemSelection& gewaehlt, const QItemSelection& abgewaehlt)
{
    for (const std::size_t zeile : Quellzeilen(abgewaehlt))
        std::erase(folge_, zeile);
    // A row chosen again counts from now.
    for (const std::size_t zeile : Quellzeilen(gewaehlt)) {
        std::erase(folge_, zeile);
        folge_.push_back(zeile);
    }
}

std::vector<std::size_t> Auswahlfolge::Zeilen() const
{
    // The selection model is the truth of what is chosen: it drops the rows
    // a filter removes, without telling.
    std::vector<std::size_t> gewaehlt = Quellzeilen(auswahl_.selection());
    // Sorted only for the binary search; the result follows folge_. With folge_ 7, 2, 5 and rows 2
    // and 7 selected it is 7, 2.
    std::sort(gewaehlt.begin(), gewaehlt.end());
    std::vector<std::size_t> zeilen;
    for (const std::size_t zeile : folge_)
        if (std::binary_search(gewaehlt.begin(), gewaehlt.end(), zeile))
            zeilen.push_back(zeile);
    return zeilen;
}

void Auswahlfolge::Zuerst(std::size_t zeile)
{
    // This does not select the row. Selecting it afterwards would move it to the end, so the
    // selection has to come first.
    std::erase(folge_, zeile);
    folge_.insert(folge_.begin(), zeile);
}
