/*
 * Presents the register model's rows filtered and sorted while the cells stay in the model. The
 * order lives in zeilen_, which lists the model's row numbers in the order shown; where nothing is
 * filtered, sorted or empty, alle_ replaces that list and places equal rows. A new search, switch
 * or sort column passes through Neu_Ordnen, which has Ordnen build the list afresh and carries the
 * views' persistent indexes across. Sort keys that are costly to make are kept per model row, so
 * Schluessel_Machen must have run for the current spalte_ before Ordnen sorts by it.
 */
#include "verzeichnis/Verzeichnisfilter.h"

#include "evaluation/Zahlformat.h"
#include "register/Kodierung.h"

#include <algorithm>
#include <cmath>

namespace {

// Up to this many persistent indexes are looked up one by one in Neu_Ordnen; beyond it a table of
// every row's place is built instead.
constexpr qsizetype Wenige = 64;

// a before b where a has a value and b none, in either direction.
bool Leer_Zuletzt(bool a_leer, bool b_leer, bool absteigend, bool& ergebnis)
{
    // Both empty or both filled: emptiness decides nothing, and the caller goes on to compare the
    // values.
    if (a_leer == b_leer)
        return false;
    // Descending order calls Kleiner with its arguments exchanged, so the answer is turned round
    // here as well. For a filled row against an empty one, descending asks with the empty row on
    // the left and gets true, which keeps the filled row in front.
    ergebnis = absteigend ? a_leer : b_leer;
    return true;
}

} // namespace

Verzeichnisfilter::Verzeichnisfilter(Verzeichnismodell* modell, QObject* parent)
    : QAbstractProxyModel(parent), modell_(modell)
{
    // One text for each combination of gap bits, made once: Kleiner hands out views into these
    // strings, which therefore have to outlive the comparison.
    for (std::size_t bits = 0; bits < luecken_.size(); ++bits)
        luecken_[bits] = Datenluecken_Text(static_cast<std::uint8_t>(bits));
    QAbstractProxyModel::setSourceModel(modell);
    connect(modell, &QAbstractItemModel::modelAboutToBeReset, this, &Verzeichnisfilter::beginResetModel);
    connect(modell, &QAbstractItemModel::modelReset, this, &Verzeichnisfilter::Zuruecksetzen_Beenden);
    connect(modell, &QAbstractItemModel::dataChanged, this, &Verzeichnisfilter::Zeilen_Geaendert);
    // Columns are the model's: one the register gains or gives up comes and
    // goes here too, and the one sorted by stays the same.
    connect(modell, &QAbstractItemModel::columnsAboutToBeInserted, this,
            [this](const QModelIndex&, int erste, int letzte) { beginInsertColumns({}, erste, letzte); });
    connect(modell, &QAbstractItemModel::columnsInserted, this, [this](const QModelIndex&, int erste, int letzte) {
        // Sorted by column 5, two columns inserted at 3 and 4 move it to 7. The keys are held by
        // row and stay valid. Unsorted, spalte_ is -1 and lies before any insertion.
        spalte_ += spalte_ >= erste ? letzte - erste + 1 : 0;
        endInsertColumns();
    });
    connect(modell, &QAbstractItemModel::columnsAboutToBeRemoved, this,
            [this](const QModelIndex&, int erste, int letzte) { beginRemoveColumns({}, erste, letzte); });
    connect(modell, &QAbstractItemModel::columnsRemoved, this, &Verzeichnisfilter::Spalten_Entfernt);
    Ordnen();
}

// The sort column is put right before endRemoveColumns, since views may ask again as soon as that
// is called. The rows are reordered only afterwards, so that the layout change does not fall
// inside the column removal.
void Verzeichnisfilter::Spalten_Entfernt(const QModelIndex&, int erste, int letzte)
{
    // Sorted by the column that went: in the register's order again.
    const bool sortiert = spalte_ >= erste && spalte_ <= letzte;
    if (sortiert) {
        spalte_ = -1;
        Schluessel_Machen();
    } else if (spalte_ > letzte) {
        // Sorted by column 5, removing columns 2 to 3 leaves it at 3.
        spalte_ -= letzte - erste + 1;
    }
    endRemoveColumns();
    if (sortiert)
        Neu_Ordnen();
}

void Verzeichnisfilter::Suche_Setzen(const QString& text)
{
    std::string suche = Suchtext(text.trimmed().toStdString());
    // Compared in its prepared form, so typing a blank at either end does not reorder the rows.
    if (suche == suche_)
        return;
    suche_ = std::move(suche);
    Neu_Ordnen();
}

void Verzeichnisfilter::Nur_Fehler_Setzen(bool nur_fehler)
{
    Schalten(nur_fehler_, nur_fehler);
}

void Verzeichnisfilter::Nur_KMR_Setzen(bool nur_kmr)
{
    Schalten(nur_kmr_, nur_kmr);
}

void Verzeichnisfilter::Nur_Luecken_Setzen(bool nur_luecken)
{
    Schalten(nur_luecken_, nur_luecken);
}

// The switch is passed by reference, so the three filters share one path; setting a switch to the
// state it already has costs nothing.
void Verzeichnisfilter::Schalten(bool& schalter, bool an)
{
    if (schalter == an)
        return;
    schalter = an;
    Neu_Ordnen();
}

void Verzeichnisfilter::sort(int column, Qt::SortOrder order)
{
    // Keys depend on the column alone: turning the direction round reuses them. A column of -1
    // drops them and brings back the register's order.
    if (column != spalte_) {
        spalte_ = column;
        Schluessel_Machen();
    }
    ordnung_ = order;
    Neu_Ordnen();
}

// Conditions add up: a row has to pass every switch that is on as well as the search. Empty rows
// are hidden even with no filter set, which is why Ordnen subtracts them from its count.
bool Verzeichnisfilter::Sichtbar(int zeile) const
{
    const Registertabelle& tabelle = *modell_->Tabelle();
    const auto z = static_cast<std::size_t>(zeile);
    const Zeilenergebnis::Art art = tabelle.Zustand(z);
    if (art == Zeilenergebnis::Art::Leer)
        return false;
    if (nur_fehler_ && art != Zeilenergebnis::Art::Fehlerhaft)
        return false;
    if (nur_kmr_ && !tabelle.KMR(z))
        return false;
    if (nur_luecken_ && tabelle.Luecken(z) == 0)
        return false;
    if (suche_.empty())
        return true;
    // The search looks through the row's own fields, and one that contains the text is enough.
    for (std::size_t spalte = 0; spalte < tabelle.Felder(z); ++spalte)
        if (Enthaelt(tabelle.Feld(z, spalte), suche_))
            return true;
    return false;
}

// Gives the numbers of a result column, indexed by model row, for the quick sort. Own columns
// yield nothing because they may mix numbers with texts, and so do result columns that hold no
// numbers; Ordnen then falls back on Kleiner. The span refers to storage held elsewhere and is
// good only while that is unchanged.
std::optional<std::span<const double>> Verzeichnisfilter::Werte(int spalte) const
{
    const Ergebnisspalte* ergebnis = modell_->Ergebnisspalte_An(spalte);
    if (!ergebnis || !ergebnis->Zahl())
        return std::nullopt;
    if (ergebnis->feld == Ergebnisfeld::QBW)
        return zahlen_;
    return modell_->Tabelle()->Werte(ergebnis->feld);
}

// Fills at most one of the two key lists. A list left empty means that the column needs no such
// key, and Schluessel_Erneuern relies on this to know what to renew.
void Verzeichnisfilter::Schluessel_Machen()
{
    zahlen_.clear();
    meldungen_.clear();
    const auto& tabelle = modell_->Tabelle();
    if (!tabelle || spalte_ < 0)
        return;
    // QBW values and messages are made anew for each row: once, not at each
    // comparison; the scores are the table's.
    const Ergebnisspalte* ergebnis = modell_->Ergebnisspalte_An(spalte_);
    if (!ergebnis || ergebnis->feld == Ergebnisfeld::QBW)
        zahlen_.resize(tabelle->Zeilen());
    else if (ergebnis->feld == Ergebnisfeld::Fehler)
        meldungen_.resize(tabelle->Zeilen());
    else
        return;
    for (std::size_t z = 0; z < tabelle->Zeilen(); ++z)
        Schluessel_Erneuern(z);
}

void Verzeichnisfilter::Schluessel_Erneuern(std::size_t zeile)
{
    if (!zahlen_.empty())
        zahlen_[zeile] = Zahl_Von(zeile);
    if (!meldungen_.empty())
        meldungen_[zeile] = modell_->Tabelle()->Fehler(zeile);
}

// An own column sorts its numbers as numbers (a MAK of 12,5 before 100): a
// spreadsheet's number cells as they are, CSV text by the register's
// convention.
double Verzeichnisfilter::Zahl_Von(std::size_t zeile) const
{
    const Registertabelle& tabelle = *modell_->Tabelle();
    if (const Ergebnisspalte* ergebnis = modell_->Ergebnisspalte_An(spalte_))
        return tabelle.Zahl(zeile, ergebnis->feld);
    const auto spalte = static_cast<std::size_t>(spalte_);
    // NaN stands for a cell without a stored number; its text is then read, and a text that is no
    // number gives NaN again, which Kleiner takes as "sort as text".
    const double zahl = tabelle.Wert(zeile, spalte).zahl;
    if (!std::isnan(zahl))
        return zahl;
    return Lies_Zahl(tabelle.Feld(zeile, spalte), tabelle.Regel().zeichen).value_or(NAN);
}

// Compares two model rows for columns that Werte does not serve: own columns, gaps and messages.
// Emptiness is settled first, then numbers, then text. The flag absteigend only affects where
// empty cells go; the caller reverses the rest by exchanging the arguments.
bool Verzeichnisfilter::Kleiner(int links, int rechts, bool absteigend) const
{
    const Registertabelle& tabelle = *modell_->Tabelle();
    const auto l = static_cast<std::size_t>(links);
    const auto r = static_cast<std::size_t>(rechts);
    const Ergebnisspalte* spalte = modell_->Ergebnisspalte_An(spalte_);
    const bool eigene = spalte == nullptr;
    const bool luecken = !eigene && spalte->feld == Ergebnisfeld::Datenluecken;
    const auto text = [&](std::size_t z) {
        if (eigene)
            return tabelle.Feld(z, static_cast<std::size_t>(spalte_));
        return luecken ? std::string_view(luecken_[tabelle.Luecken(z)]) : std::string_view(meldungen_[z]);
    };
    const std::string_view text_l = text(l);
    const std::string_view text_r = text(r);
    bool ergebnis = false;
    if (Leer_Zuletzt(text_l.empty(), text_r.empty(), absteigend, ergebnis))
        return ergebnis;
    if (eigene) {
        const double x = zahlen_[l];
        const double y = zahlen_[r];
        // Numbers before texts; numbers by value, texts as texts.
        if (!std::isnan(x) && !std::isnan(y))
            return x < y;
        // In an own column holding 100, 12,5 and "n. b.", ascending gives 12,5, 100, "n. b.";
        // descending puts the text first.
        if (std::isnan(x) != std::isnan(y))
            return !std::isnan(x);
    }
    return Textvergleich(text_l, text_r) < 0;
}

void Verzeichnisfilter::Ordnen()
{
    // The places belong to the old order; emptied here, they are built again when mapFromSource
    // next needs them.
    stelle_.clear();
    zeilen_.clear();
    const int zeilen = modell_->rowCount();
    // Without a filter the count is known: no row need be looked at.
    const bool gefiltert = !suche_.empty() || nur_fehler_ || nur_kmr_ || nur_luecken_;
    const auto& tabelle = modell_->Tabelle();
    int gezeigt =
        gefiltert || !tabelle ? 0 : static_cast<int>(tabelle->Zeilen() - tabelle->Anzahl(Zeilenergebnis::Art::Leer));
    // Counting first costs a second pass over the rows but lets the list be reserved at its exact
    // size, and shows whether it is needed at all.
    for (int zeile = 0; gefiltert && zeile < zeilen; ++zeile)
        gezeigt += Sichtbar(zeile) ? 1 : 0;
    // With 1000 rows of which 10 are empty, 990 are shown and the list is built; with none empty
    // and no sorting, place and row are the same number.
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
    if (const std::optional<std::span<const double>> werte = Werte(spalte_)) {
        Nach_Werten_Ordnen(*werte, absteigend);
        return;
    }
    // Descending is ascending turned round, rows of equal value keeping
    // their order; rows without a value stay last either way.
    std::stable_sort(zeilen_.begin(), zeilen_.end(), [this, absteigend](int a, int b) {
        return absteigend ? Kleiner(b, a, true) : Kleiner(a, b, false);
    });
}

// As Kleiner orders them: rows without a number last, rows of equal numbers
// in the register's order. Sorted in place, with no room besides: a
// million rows are sorted without a second copy of anything.
void Verzeichnisfilter::Nach_Werten_Ordnen(std::span<const double> werte, bool absteigend)
{
    // The row number as last criterion makes the order complete, so an unstable sort gives a
    // definite result, and equal numbers keep the register's order in both directions. NaN is
    // dealt with before the comparison by value, as it would otherwise break the ordering
    // std::sort requires.
    std::sort(zeilen_.begin(), zeilen_.end(), [&werte, absteigend](int a, int b) {
        const double x = werte[static_cast<std::size_t>(a)];
        const double y = werte[static_cast<std::size_t>(b)];
        if (std::isnan(x) != std::isnan(y))
            return std::isnan(y);
        if (x != y && !std::isnan(x))
            return absteigend ? y < x : x < y;
        return a < b;
    });
}

// Order matters: the persistent indexes are translated to model rows while the old list still
// stands, then Ordnen replaces it, then they are translated back. An index whose row is now hidden
// becomes invalid.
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

void Verzeichnisfilter::Zuruecksetzen_Beenden()
{
    // Keys first, since Ordnen sorts by them, and both before endResetModel, after which views
    // read the new rows.
    Schluessel_Machen();
    Ordnen();
    endResetModel();
}

// Renews the keys of the changed rows, then decides whether the order can stay. With a sort column
// any change may move a row, so everything is reordered; unsorted, it is enough that each changed
// row is shown or hidden as before.
void Verzeichnisfilter::Zeilen_Geaendert(const QModelIndex& oben, const QModelIndex& unten, const QList<int>& rollen)
{
    for (int zeile = oben.row(); zeile <= unten.row(); ++zeile)
        Schluessel_Erneuern(static_cast<std::size_t>(zeile));
    bool bleibt = spalte_ < 0;
    for (int zeile = oben.row(); bleibt && zeile <= unten.row(); ++zeile)
        bleibt = mapFromSource(modell_->index(zeile, 0)).isValid() == Sichtbar(zeile);
    if (!bleibt) {
        Neu_Ordnen();
        return;
    }
    // Reported row by row, because hidden rows in the changed range have no place here and are
    // passed over.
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
    // An index of another model is refused: its row would be taken for a place in this order.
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
    // Built on first use and kept until the next Ordnen; -1 marks a hidden row. With rows 4 and 2
    // shown in that order, row 4 gets place 0 and row 2 place 1.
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
    // Only a place that is shown can be translated to a model row; other sections go to the model
    // unchanged.
    if (orientation == Qt::Vertical && section >= 0 && section < rowCount())
        section = Quellzeile(section);
    return modell_->headerData(section, orientation, role);
}
