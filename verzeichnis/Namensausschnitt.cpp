/*
 * Shows a window of one source column as a flat model: its row r is row erste_ + r of the source,
 * in column spalte_. The mapping is plain arithmetic on these two and anzahl_, with no table of
 * indexes to keep up. Whatever shifts the window or the source's rows is therefore announced as a
 * model reset, while changed data is passed on for the visible rows alone.
 */
#include "verzeichnis/Namensausschnitt.h"

#include <algorithm>

Namensausschnitt::Namensausschnitt(QObject* parent) : QAbstractProxyModel(parent)
{
}

void Namensausschnitt::setSourceModel(QAbstractItemModel* quelle)
{
    beginResetModel();
    QAbstractProxyModel::setSourceModel(quelle);
    // Whatever happens to the table's rows, the few in view are taken anew.
    connect(quelle, &QAbstractItemModel::modelReset, this, &Namensausschnitt::Neu);
    // Sorting leaves the number of rows alone but puts other names into the window.
    connect(quelle, &QAbstractItemModel::layoutChanged, this, &Namensausschnitt::Neu);
    connect(quelle, &QAbstractItemModel::rowsInserted, this, &Namensausschnitt::Neu);
    connect(quelle, &QAbstractItemModel::rowsRemoved, this, &Namensausschnitt::Neu);
    connect(quelle, &QAbstractItemModel::rowsMoved, this, &Namensausschnitt::Neu);
    connect(quelle, &QAbstractItemModel::dataChanged, this, &Namensausschnitt::Geaendert);
    endResetModel();
}

void Namensausschnitt::Zeigen(int erste, int anzahl)
{
    // A reset makes views drop their selection and current item, so it is spared where nothing
    // moved. anzahl must not be negative, as rowCount clamps to it.
    if (erste == erste_ && anzahl == anzahl_)
        return;
    beginResetModel();
    erste_ = erste;
    anzahl_ = anzahl;
    endResetModel();
}

void Namensausschnitt::Spalte_Setzen(int spalte)
{
    if (spalte == spalte_)
        return;
    beginResetModel();
    spalte_ = spalte;
    endResetModel();
}

void Namensausschnitt::Groesse_Setzen(QSize groesse)
{
    if (groesse == groesse_)
        return;
    groesse_ = groesse;
    Neu();
}

QVariant Namensausschnitt::data(const QModelIndex& index, int role) const
{
    // The size is the only role answered here; the base class fetches the others from the source
    // through mapToSource.
    if (role == Qt::SizeHintRole)
        return groesse_;
    return QAbstractProxyModel::data(index, role);
}

void Namensausschnitt::Neu()
{
    // The source has already changed when this runs. With no rows stored here, an empty reset is
    // enough to make views ask again.
    beginResetModel();
    endResetModel();
}

void Namensausschnitt::Geaendert(const QModelIndex& oben, const QModelIndex& unten, const QList<int>& rollen)
{
    if (oben.column() > spalte_ || unten.column() < spalte_)
        return;
    // Cuts the changed rows to the window. With erste_ 10, five rows in view and a change in rows
    // 8 to 12, von is 0 and bis is 2. A change in rows 0 to 5 gives bis -5, and nothing is
    // emitted.
    const int von = std::max(oben.row(), erste_) - erste_;
    const int bis = std::min(unten.row() - erste_, rowCount() - 1);
    if (von <= bis)
        emit dataChanged(index(von, 0), index(bis, 0), rollen);
}

QModelIndex Namensausschnitt::index(int zeile, int spalte, const QModelIndex& parent) const
{
    if (parent.isValid() || spalte != 0 || zeile < 0 || zeile >= rowCount())
        return {};
    return createIndex(zeile, 0);
}

QModelIndex Namensausschnitt::parent(const QModelIndex&) const
{
    return {};
}

int Namensausschnitt::rowCount(const QModelIndex& parent) const
{
    if (parent.isValid() || !sourceModel() || sourceModel()->columnCount() == 0)
        return 0;
    // Near the end fewer rows are left than asked for: 100 source rows from row 98 give 2, not 5.
    // A start beyond the end gives 0 instead of a negative count.
    return std::clamp(sourceModel()->rowCount() - erste_, 0, anzahl_);
}

int Namensausschnitt::columnCount(const QModelIndex& parent) const
{
    return parent.isValid() || !sourceModel() || sourceModel()->columnCount() == 0 ? 0 : 1;
}

QModelIndex Namensausschnitt::mapToSource(const QModelIndex& index) const
{
    if (!index.isValid() || !sourceModel())
        return {};
    return sourceModel()->index(erste_ + index.row(), spalte_);
}

QModelIndex Namensausschnitt::mapFromSource(const QModelIndex& index) const
{
    if (!index.isValid() || index.column() != spalte_)
        return {};
    // Going through index() turns source rows above or below the window into invalid indexes. The
    // parameter hides the method's name, hence this->.
    return this->index(index.row() - erste_, 0);
}

QVariant Namensausschnitt::headerData(int section, Qt::Orientation orientation, int role) const
{
    if (!sourceModel())
        return {};
    // The single column takes the heading of spalte_ whatever the section. Row headings move with
    // the window: section 2 from row 10 on is the source's row 12.
    return orientation == Qt::Horizontal ? sourceModel()->headerData(spalte_, orientation, role)
                                         : sourceModel()->headerData(erste_ + section, orientation, role);
}
