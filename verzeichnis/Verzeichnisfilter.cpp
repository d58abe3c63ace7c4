#include "verzeichnis/Verzeichnisfilter.h"

#include "register/Kodierung.h"

#include <algorithm>
#include <cmath>
#include <utility>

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
    int gezeigt = 0;
    for (int zeile = 0; zeile < zeilen; ++zeile)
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
    if (const std::vector<double>* zahlen = modell_->Zahlen(spalte_)) {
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

// As Kleiner orders them, rows without a number last in their order, the
// others by their numbers side by side in memory rather than looked up
// through the rows at every comparison.
void Verzeichnisfilter::Nach_Zahlen_Ordnen(const std::vector<double>& zahlen, bool absteigend)
{
    const auto ohne = std::stable_partition(zeilen_.begin(), zeilen_.end(), [&zahlen](int zeile) {
        return !std::isnan(zahlen[static_cast<std::size_t>(zeile)]);
    });
    std::vector<std::pair<double, int>> paare;
    paare.reserve(static_cast<std::size_t>(ohne - zeilen_.begin()));
    for (auto zeile = zeilen_.begin(); zeile != ohne; ++zeile)
        paare.emplace_back(zahlen[static_cast<std::size_t>(*zeile)], *zeile);
    const auto kleiner = [absteigend](const auto& a, const auto& b) {
        return absteigend ? b.first < a.first : a.first < b.first;
    };
    std::stable_sort(paare.begin(), paare.end(), kleiner);
    std::transform(paare.begin(), paare.end(), zeilen_.begin(), [](const auto& paar) { return paar.second; });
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
    QModelIndexList nachher;
    nachher.reserve(quelle.size());
    for (const QModelIndex& index : quelle)
        nachher << mapFromSource(index);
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
