#include "verzeichnis/Verzeichnisfilter.h"

#include "register/Kodierung.h"

#include <algorithm>
#include <cmath>

namespace {

constexpr qsizetype Wenige = 64;

} // namespace

Verzeichnisfilter::Verzeichnisfilter(Verzeichnismodell* modell, QObject* parent)
    : QAbstractProxyModel(parent), modell_(modell)
{
    QAbstractProxyModel::setSourceModel(modell);
    connect(modell, &QAbstractItemModel::modelAboutToBeReset, this, &Verzeichnisfilter::beginResetModel);
    connect(modell, &QAbstractItemModel::modelReset, this, &Verzeichnisfilter::Zurueckgesetzt);
    connect(modell, &QAbstractItemModel::dataChanged, this, &Verzeichnisfilter::Zeilen_Geaendert);
    Ordnen();
}

void Verzeichnisfilter::Suche_Setzen(const QString& text)
{
    std::string suche = Suchtext(text.trimmed().toStdString());
    if (suche == suche_)
        return;
    suche_ = std::move(suche);
    Neu_Ordnen();
}

void Verzeichnisfilter::Nur_Fehler_Setzen(bool nur_fehler)
{
    if (nur_fehler == nur_fehler_)
        return;
    nur_fehler_ = nur_fehler;
    Neu_Ordnen();
}

void Verzeichnisfilter::Nur_KMR_Setzen(bool nur_kmr)
{
    if (nur_kmr == nur_kmr_)
        return;
    nur_kmr_ = nur_kmr;
    Neu_Ordnen();
}

void Verzeichnisfilter::sort(int column, Qt::SortOrder order)
{
    spalte_ = column;
    ordnung_ = order;
    Neu_Ordnen();
}

bool Verzeichnisfilter::Sichtbar(int zeile) const
{
    return modell_->Sichtbar(zeile, suche_, nur_fehler_, nur_kmr_);
}

void Verzeichnisfilter::Ordnen()
{
    stelle_.clear();
    zeilen_.clear();
    const int zeilen = modell_->rowCount();
    // Without a filter the count is known: no row need be looked at.
    const bool gefiltert = !suche_.empty() || nur_fehler_ || nur_kmr_;
    int gezeigt = gefiltert ? 0 : modell_->Ungefiltert_Sichtbar();
    for (int zeile = 0; gefiltert && zeile < zeilen; ++zeile)
        gezeigt += Sichtbar(zeile) ? 1 : 0;
    alle_ = gezeigt == zeilen && spalte_ < 0;
    if (alle_) {
        zeilen_.shrink_to_fit();
        return;
    }
    zeilen_.reserve(static_cast<std::size_t>(gezeigt));
    for (int zeile = 0; zeile < zeilen; ++zeile)
        if (Sichtbar(zeile))
            zeilen_.push_back(zeile);
    if (spalte_ < 0)
        return;
    const bool absteigend = ordnung_ == Qt::DescendingOrder;
    if (const std::optional<std::span<const double>> zahlen = modell_->Zahlen(spalte_)) {
        Nach_Zahlen_Ordnen(*zahlen, absteigend);
        return;
    }
    modell_->Sortierung_Vorbereiten(spalte_);
    // Descending is ascending turned round, rows of equal value keeping
    // their order; rows without a value stay last either way.
    std::stable_sort(zeilen_.begin(), zeilen_.end(), [this, absteigend](int a, int b) {
        return absteigend ? modell_->Kleiner(b, a, spalte_, true) : modell_->Kleiner(a, b, spalte_, false);
    });
}

// As Kleiner orders them: rows without a number last, rows of equal numbers
// in the register's order. Sorted in place, with no room besides: a
// million rows are sorted without a second copy of anything.
void Verzeichnisfilter::Nach_Zahlen_Ordnen(std::span<const double> zahlen, bool absteigend)
{
    std::sort(zeilen_.begin(), zeilen_.end(), [&zahlen, absteigend](int a, int b) {
        const double x = zahlen[static_cast<std::size_t>(a)];
        const double y = zahlen[static_cast<std::size_t>(b)];
        if (std::isnan(x) != std::isnan(y))
            return std::isnan(y);
        if (x != y && !std::isnan(x))
            return absteigend ? y < x : x < y;
        return a < b;
    });
}

void Verzeichnisfilter::Neu_Ordnen()
{
    emit layoutAboutToBeChanged();
    const QModelIndexList vorher = persistentIndexList();
    QModelIndexList quelle;
    quelle.reserve(vorher.size());
    for (const QModelIndex& index : vorher)
        quelle << mapToSource(index);
    Ordnen();
    // A view holds on to a few rows, its current one and those chosen: they
    // are looked for rather than every row's place stored.
    QModelIndexList nachher;
    nachher.reserve(quelle.size());
    for (const QModelIndex& index : quelle)
        nachher << (alle_ || vorher.size() > Wenige ? mapFromSource(index) : Suchen(index));
    changePersistentIndexList(vorher, nachher);
    emit layoutChanged();
}

void Verzeichnisfilter::Zurueckgesetzt()
{
    Ordnen();
    endResetModel();
}

void Verzeichnisfilter::Zeilen_Geaendert(const QModelIndex& oben, const QModelIndex& unten, const QList<int>& rollen)
{
    bool bleibt = spalte_ < 0;
    for (int zeile = oben.row(); bleibt && zeile <= unten.row(); ++zeile)
        bleibt = mapFromSource(modell_->index(zeile, 0)).isValid() == Sichtbar(zeile);
    if (!bleibt) {
        Neu_Ordnen();
        return;
    }
    for (int zeile = oben.row(); zeile <= unten.row(); ++zeile) {
        const QModelIndex links = mapFromSource(modell_->index(zeile, oben.column()));
        if (links.isValid())
            emit dataChanged(links, links.siblingAtColumn(unten.column()), rollen);
    }
}

QModelIndex Verzeichnisfilter::Suchen(const QModelIndex& quelle) const
{
    const auto stelle = std::find(zeilen_.begin(), zeilen_.end(), quelle.row());
    if (!quelle.isValid() || stelle == zeilen_.end())
        return {};
    return createIndex(static_cast<int>(stelle - zeilen_.begin()), quelle.column());
}

QModelIndex Verzeichnisfilter::index(int zeile, int spalte, const QModelIndex& parent) const
{
    if (parent.isValid() || zeile < 0 || spalte < 0 || zeile >= rowCount() || spalte >= columnCount())
        return {};
    return createIndex(zeile, spalte);
}

QModelIndex Verzeichnisfilter::parent(const QModelIndex&) const
{
    return {};
}

int Verzeichnisfilter::rowCount(const QModelIndex& parent) const
{
    if (parent.isValid())
        return 0;
    return alle_ ? modell_->rowCount() : static_cast<int>(zeilen_.size());
}

int Verzeichnisfilter::columnCount(const QModelIndex& parent) const
{
    return parent.isValid() ? 0 : modell_->columnCount();
}

bool Verzeichnisfilter::hasChildren(const QModelIndex& parent) const
{
    return !parent.isValid() && rowCount() > 0;
}

QModelIndex Verzeichnisfilter::mapToSource(const QModelIndex& index) const
{
    if (!index.isValid() || index.model() != this)
        return {};
    return modell_->index(Quellzeile(index.row()), index.column());
}

QModelIndex Verzeichnisfilter::mapFromSource(const QModelIndex& index) const
{
    if (!index.isValid())
        return {};
    if (alle_)
        return createIndex(index.row(), index.column());
    if (stelle_.empty()) {
        stelle_.assign(static_cast<std::size_t>(modell_->rowCount()), -1);
        for (std::size_t stelle = 0; stelle < zeilen_.size(); ++stelle)
            stelle_[static_cast<std::size_t>(zeilen_[stelle])] = static_cast<int>(stelle);
    }
    const int stelle = stelle_[static_cast<std::size_t>(index.row())];
    return stelle < 0 ? QModelIndex() : createIndex(stelle, index.column());
}

// Headings are the model's; a row's is that of its row in the register.
QVariant Verzeichnisfilter::headerData(int section, Qt::Orientation orientation, int role) const
{
    if (orientation == Qt::Vertical && section >= 0 && section < rowCount())
        section = Quellzeile(section);
    return modell_->headerData(section, orientation, role);
}
