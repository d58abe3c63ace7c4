#include "verzeichnis/Auswahlfolge.h"

#include <QAbstractProxyModel>
#include <QItemSelectionModel>

#include <algorithm>

Auswahlfolge::Auswahlfolge(QItemSelectionModel& auswahl, const QAbstractProxyModel& filter, QObject* parent)
    : QObject(parent), filter_(filter)
{
    connect(&auswahl, &QItemSelectionModel::selectionChanged, this, &Auswahlfolge::Geaendert);
}

void Auswahlfolge::Geaendert(const QItemSelection& gewaehlt, const QItemSelection& abgewaehlt)
{
    const auto zeilen = [this](const QItemSelection& auswahl) {
        std::vector<std::size_t> quelle;
        for (const QModelIndex& index : filter_.mapSelectionToSource(auswahl).indexes())
            if (index.column() == 0)
                quelle.push_back(static_cast<std::size_t>(index.row()));
        return quelle;
    };
    for (const std::size_t zeile : zeilen(abgewaehlt))
        std::erase(zeilen_, zeile);
    for (const std::size_t zeile : zeilen(gewaehlt))
        if (std::find(zeilen_.begin(), zeilen_.end(), zeile) == zeilen_.end())
            zeilen_.push_back(zeile);
}
