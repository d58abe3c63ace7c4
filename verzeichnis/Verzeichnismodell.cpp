#include "verzeichnis/Verzeichnismodell.h"

#include "evaluation/Zahlformat.h"
#include "regional/Dezimaltrenner.h"
#include "regional/Kerntext.h"

#include <QApplication>
#include <QStyle>

#include <cmath>

namespace {

constexpr int Ergebnisspaltenzahl = 5;
const char* const Ergebnisnamen[Ergebnisspaltenzahl] = {"MAK-Norm", "WGK-Norm", "R-Norm", "QBW", "Fehler"};

// a before b where a has a value and b none, in either direction.
bool Leer_Zuletzt(bool a_leer, bool b_leer, bool absteigend, bool& ergebnis)
{
    if (a_leer == b_leer)
        return false;
    ergebnis = absteigend ? a_leer : b_leer;
    return true;
}

} // namespace

Verzeichnismodell::Verzeichnismodell(QObject* parent)
    : QAbstractTableModel(parent), warnung_(QApplication::style()->standardIcon(QStyle::SP_MessageBoxWarning))
{
}

void Verzeichnismodell::Setzen(std::shared_ptr<const Registertabelle> tabelle)
{
    beginResetModel();
    tabelle_ = std::move(tabelle);
    sortierspalte_ = -1;
    sortierzahlen_.clear();
    endResetModel();
}

int Verzeichnismodell::Eigene_Spalten() const
{
    return tabelle_ ? static_cast<int>(tabelle_->Kopf().size()) : 0;
}

int Verzeichnismodell::rowCount(const QModelIndex& parent) const
{
    return parent.isValid() || !tabelle_ ? 0 : static_cast<int>(tabelle_->Zeilen());
}

int Verzeichnismodell::columnCount(const QModelIndex& parent) const
{
    return parent.isValid() || !tabelle_ ? 0 : Eigene_Spalten() + Ergebnisspaltenzahl;
}

double Verzeichnismodell::Ergebniswert(int zeile, int spalte) const
{
    const int wert = spalte - Eigene_Spalten();
    if (wert < 0 || wert >= Registertabelle::Werte_Anzahl)
        return NAN;
    return tabelle_->Werte(static_cast<Registertabelle::Wert>(wert))[static_cast<std::size_t>(zeile)];
}

QModelIndex Verzeichnismodell::index(int zeile, int spalte, const QModelIndex& parent) const
{
    // Called twice for every comparison while a million rows are sorted:
    // no more than the bounds.
    if (parent.isValid() || !tabelle_ || zeile < 0 || spalte < 0 ||
        static_cast<std::size_t>(zeile) >= tabelle_->Zeilen() || spalte >= Eigene_Spalten() + Ergebnisspaltenzahl)
        return {};
    return createIndex(zeile, spalte);
}

QVariant Verzeichnismodell::data(const QModelIndex& index, int role) const
{
    if (!index.isValid() || !tabelle_)
        return {};
    const int zeile = index.row();
    const int spalte = index.column();
    const auto z = static_cast<std::size_t>(zeile);
    const bool fehlerhaft = tabelle_->Zustand(z) == Zeilenergebnis::Art::Fehlerhaft;
    const bool ergebnis = spalte >= Eigene_Spalten() && spalte < Spalte_Fehler();

    switch (role) {
    case Qt::DisplayRole:
    case Qt::EditRole: {
        if (spalte < Eigene_Spalten())
            return Text(tabelle_->Feld(z, static_cast<std::size_t>(spalte)));
        if (spalte == Spalte_Fehler())
            return Text(tabelle_->Fehler(z));
        const double wert = Ergebniswert(zeile, spalte);
        if (std::isnan(wert))
            return QString();
        const QChar dezimal = Dezimaltrenner();
        const std::string text = spalte == Spalte_QBW() ? Format_Fest(wert, 4, Kerntrenner(dezimal))
                                                        : Format_Bewertung(wert, Kerntrenner(dezimal));
        return Anzeigetext(text, dezimal);
    }
    case Wertrolle: return ergebnis ? QVariant(Ergebniswert(zeile, spalte)) : QVariant();
    case Qt::ToolTipRole: return fehlerhaft ? QVariant(Text(tabelle_->Fehler(z))) : QVariant();
    case Qt::DecorationRole: return fehlerhaft && spalte == 0 ? QVariant(warnung_) : QVariant();
    case Qt::TextAlignmentRole:
        return ergebnis ? QVariant(Qt::AlignRight | Qt::AlignVCenter) : QVariant(Qt::AlignLeft | Qt::AlignVCenter);
    default: return {};
    }
}

QVariant Verzeichnismodell::headerData(int section, Qt::Orientation orientation, int role) const
{
    if (role != Qt::DisplayRole || !tabelle_)
        return QAbstractTableModel::headerData(section, orientation, role);
    if (orientation == Qt::Vertical)
        return QVariant::fromValue(tabelle_->Quellzeile(static_cast<std::size_t>(section)));
    if (section < Eigene_Spalten())
        return Text(tabelle_->Kopf()[static_cast<std::size_t>(section)]);
    return QString(Ergebnisnamen[section - Eigene_Spalten()]);
}

void Verzeichnismodell::Sortierung_Vorbereiten(int spalte)
{
    if (!tabelle_ || spalte == sortierspalte_)
        return;
    sortierspalte_ = spalte;
    sortierzahlen_.clear();
    if (spalte >= Eigene_Spalten())
        return;
    // An own column sorts its numbers as numbers (a MAK of 12,5 before 100),
    // read by the register's convention.
    sortierzahlen_.resize(tabelle_->Zeilen());
    for (std::size_t z = 0; z < tabelle_->Zeilen(); ++z) {
        const auto zahl = Lies_Zahl(tabelle_->Feld(z, static_cast<std::size_t>(spalte)), tabelle_->Regel().zeichen);
        sortierzahlen_[z] = zahl ? *zahl : NAN;
    }
}

bool Verzeichnismodell::Kleiner(int links, int rechts, int spalte, bool absteigend) const
{
    const auto l = static_cast<std::size_t>(links);
    const auto r = static_cast<std::size_t>(rechts);
    bool ergebnis = false;
    if (spalte >= Eigene_Spalten() && spalte < Spalte_Fehler()) {
        const std::vector<double>& werte =
            tabelle_->Werte(static_cast<Registertabelle::Wert>(spalte - Eigene_Spalten()));
        const double a = werte[l];
        const double b = werte[r];
        if (Leer_Zuletzt(std::isnan(a), std::isnan(b), absteigend, ergebnis))
            return ergebnis;
        return a < b;
    }
    const std::string_view a =
        spalte == Spalte_Fehler() ? tabelle_->Fehler(l) : tabelle_->Feld(l, static_cast<std::size_t>(spalte));
    const std::string_view b =
        spalte == Spalte_Fehler() ? tabelle_->Fehler(r) : tabelle_->Feld(r, static_cast<std::size_t>(spalte));
    if (Leer_Zuletzt(a.empty(), b.empty(), absteigend, ergebnis))
        return ergebnis;
    if (spalte == sortierspalte_ && !sortierzahlen_.empty()) {
        const double x = sortierzahlen_[l];
        const double y = sortierzahlen_[r];
        // Numbers before texts; numbers by value, texts as texts.
        if (!std::isnan(x) && !std::isnan(y))
            return x < y;
        if (std::isnan(x) != std::isnan(y))
            return !std::isnan(x);
    }
    return Textvergleich(a, b) < 0;
}

bool Verzeichnismodell::Sichtbar(int zeile, const std::string& suche, bool nur_fehler) const
{
    const auto z = static_cast<std::size_t>(zeile);
    const Zeilenergebnis::Art art = tabelle_->Zustand(z);
    if (art == Zeilenergebnis::Art::Leer)
        return false;
    if (nur_fehler && art != Zeilenergebnis::Art::Fehlerhaft)
        return false;
    if (suche.empty())
        return true;
    for (std::size_t spalte = 0; spalte < tabelle_->Felder(z); ++spalte)
        if (Enthaelt(tabelle_->Feld(z, spalte), suche))
            return true;
    return false;
}

Verzeichnisfilter::Verzeichnisfilter(Verzeichnismodell* modell, QObject* parent)
    : QSortFilterProxyModel(parent), modell_(modell)
{
    setSourceModel(modell);
    setSortRole(Verzeichnismodell::Wertrolle);
}

void Verzeichnisfilter::Suche_Setzen(const QString& text)
{
    const std::string suche = Suchtext(text.trimmed().toStdString());
    if (suche == suche_)
        return;
    suche_ = suche;
    invalidateFilter();
}

void Verzeichnisfilter::Nur_Fehler_Setzen(bool nur_fehler)
{
    if (nur_fehler == nur_fehler_)
        return;
    nur_fehler_ = nur_fehler;
    invalidateFilter();
}

void Verzeichnisfilter::sort(int column, Qt::SortOrder order)
{
    if (column >= 0)
        modell_->Sortierung_Vorbereiten(column);
    QSortFilterProxyModel::sort(column, order);
}

bool Verzeichnisfilter::lessThan(const QModelIndex& links, const QModelIndex& rechts) const
{
    return modell_->Kleiner(links.row(), rechts.row(), links.column(), sortOrder() == Qt::DescendingOrder);
}

bool Verzeichnisfilter::filterAcceptsRow(int zeile, const QModelIndex&) const
{
    return modell_->Sichtbar(zeile, suche_, nur_fehler_);
}
