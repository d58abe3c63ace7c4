#include "verzeichnis/Verzeichnismodell.h"

#include "bausteine/Symbole.h"
#include "evaluation/Zahlformat.h"
#include "regional/Kerntext.h"
#include "register/Kodierung.h"
#include "verzeichnis/Fremdtext.h"

#include <QFont>

#include <algorithm>
#include <cmath>

namespace {

// A cell shows at most this much of a long text; the whole text is its
// value for editing and copying.
constexpr qsizetype Max_Anzeige = 500;

QString Gekuerzt(const QString& text)
{
    return text.size() <= Max_Anzeige ? text : text.left(Max_Anzeige) + "…";
}

} // namespace

Verzeichnismodell::Verzeichnismodell(Dezimalzeichen anzeige, QObject* parent)
    : QAbstractTableModel(parent), anzeige_(anzeige), warnung_(Symbol("warnung"))
{
    for (const Ergebnisspalte& spalte : Ergebnisspalten(true))
        if (spalte.im_fenster)
            ergebnisse_.push_back(spalte);
}

void Verzeichnismodell::Setzen(std::shared_ptr<Registertabelle> tabelle)
{
    beginResetModel();
    tabelle_ = std::move(tabelle);
    namensspalte_ = tabelle_ ? static_cast<int>(tabelle_->Namensspalte()) : 0;
    urspruenglich_.clear();
    endResetModel();
}

void Verzeichnismodell::Neu_Zugeordnet()
{
    beginResetModel();
    namensspalte_ = tabelle_ ? static_cast<int>(tabelle_->Namensspalte()) : 0;
    endResetModel();
}

int Verzeichnismodell::Eigene_Spalten() const
{
    return tabelle_ ? static_cast<int>(tabelle_->Kopf().size()) : 0;
}

const Ergebnisspalte* Verzeichnismodell::Ergebnisspalte_An(int spalte) const
{
    const int i = spalte - Eigene_Spalten();
    return i >= 0 && i < static_cast<int>(ergebnisse_.size()) ? &ergebnisse_[static_cast<std::size_t>(i)] : nullptr;
}

int Verzeichnismodell::Spalte(Ergebnisfeld feld) const
{
    for (std::size_t i = 0; i < ergebnisse_.size(); ++i)
        if (ergebnisse_[i].feld == feld)
            return Eigene_Spalten() + static_cast<int>(i);
    return -1;
}

int Verzeichnismodell::rowCount(const QModelIndex& parent) const
{
    return parent.isValid() || !tabelle_ ? 0 : static_cast<int>(tabelle_->Zeilen());
}

int Verzeichnismodell::columnCount(const QModelIndex& parent) const
{
    return parent.isValid() || !tabelle_ ? 0 : Eigene_Spalten() + static_cast<int>(ergebnisse_.size());
}

double Verzeichnismodell::Ergebniswert(int zeile, const Ergebnisspalte& spalte) const
{
    if (!spalte.Zahl())
        return NAN;
    return tabelle_->Werte(spalte.feld)[static_cast<std::size_t>(zeile)];
}

QModelIndex Verzeichnismodell::index(int zeile, int spalte, const QModelIndex& parent) const
{
    // Called twice for every comparison while a million rows are sorted:
    // no more than the bounds.
    if (parent.isValid() || !tabelle_ || zeile < 0 || spalte < 0 ||
        static_cast<std::size_t>(zeile) >= tabelle_->Zeilen() || spalte >= columnCount())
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
    const Ergebnisspalte* ergebnis = Ergebnisspalte_An(spalte);
    const auto meldung = [&] { return Als_QString(tabelle_->Fehler(z)); };
    const bool luecken = ergebnis && ergebnis->feld == Ergebnisfeld::Datenluecken;
    const auto luecken_text = [&] { return Als_QString(Datenluecken_Text(tabelle_->Luecken(z))); };

    switch (role) {
    case Qt::DisplayRole:
    case Qt::EditRole: {
        QString text;
        if (!ergebnis) {
            text = Als_QString(tabelle_->Feld(z, static_cast<std::size_t>(spalte)));
        } else if (ergebnis->feld == Ergebnisfeld::Fehler) {
            text = fehlerhaft ? meldung() : QString();
        } else if (luecken) {
            text = luecken_text();
        } else if (const double wert = Ergebniswert(zeile, *ergebnis); !std::isnan(wert)) {
            text = Als_QString(Format_Fest(wert, ergebnis->nachkomma, anzeige_));
        }
        // What is edited and copied is the cell as the register holds it.
        return role == Qt::DisplayRole ? Fremdtext(Gekuerzt(text)) : text;
    }
    case Wertrolle: return ergebnis ? QVariant(Ergebniswert(zeile, *ergebnis)) : QVariant();
    case Qt::ToolTipRole: {
        QStringList tipp;
        if (const auto alt = urspruenglich_.find({zeile, spalte}); alt != urspruenglich_.end())
            tipp << "Geändert; vorher: " + (alt->second.isEmpty() ? "(leer)" : Fremdtext(Gekuerzt(alt->second)));
        if (fehlerhaft)
            tipp << Fremdtext(Gekuerzt(meldung()));
        // A score resting on what the register does not give says so.
        if (ergebnis && (luecken || ergebnis->Zahl()) && tabelle_->Luecken(z) != 0)
            tipp << "Datenlücken: " + luecken_text() + " – die Bewertung ruht auf fehlenden Angaben";
        return tipp.isEmpty() ? QVariant() : QVariant(tipp.join('\n'));
    }
    case Qt::FontRole: {
        if (!urspruenglich_.contains({zeile, spalte}))
            return {};
        QFont schrift;
        schrift.setItalic(true);
        return schrift;
    }
    case Qt::DecorationRole:
        return (fehlerhaft && spalte == namensspalte_) || (luecken && tabelle_->Luecken(z) != 0) ? QVariant(warnung_)
                                                                                                 : QVariant();
    case Qt::TextAlignmentRole:
        return ergebnis && ergebnis->Zahl() ? QVariant(Qt::AlignRight | Qt::AlignVCenter)
                                            : QVariant(Qt::AlignLeft | Qt::AlignVCenter);
    default: return {};
    }
}

Qt::ItemFlags Verzeichnismodell::flags(const QModelIndex& index) const
{
    Qt::ItemFlags flags = QAbstractTableModel::flags(index);
    if (index.isValid() && !nur_lesen_ && index.column() < Eigene_Spalten())
        flags |= Qt::ItemIsEditable;
    return flags;
}

bool Verzeichnismodell::setData(const QModelIndex& index, const QVariant& wert, int role)
{
    if (role != Qt::EditRole || !(flags(index) & Qt::ItemIsEditable))
        return false;
    const QString neu = wert.toString();
    if (neu == data(index, Qt::EditRole).toString())
        return false;
    emit Aenderung_Verlangt(index.row(), index.column(), neu);
    return true;
}

QString Verzeichnismodell::Zelle_Setzen(int zeile, int spalte, const QString& text)
{
    const auto z = static_cast<std::size_t>(zeile);
    const auto s = static_cast<std::size_t>(spalte);
    QString alt = Als_QString(tabelle_->Aendern(z, s, text.toStdString()));
    // The first text of a cell is what it is compared with.
    const auto schluessel = std::make_pair(zeile, spalte);
    const auto vorher = urspruenglich_.find(schluessel);
    if (vorher == urspruenglich_.end())
        urspruenglich_.emplace(schluessel, alt);
    else if (vorher->second == text)
        urspruenglich_.erase(vorher);
    emit dataChanged(index(zeile, 0), index(zeile, columnCount() - 1));
    emit Geaendert();
    return alt;
}

int Verzeichnismodell::Spalte_Anfuegen(const QString& name)
{
    const int spalte = Eigene_Spalten();
    beginInsertColumns({}, spalte, spalte);
    tabelle_->Spalte_Anfuegen(name.toStdString());
    endInsertColumns();
    emit Geaendert();
    return spalte;
}

void Verzeichnismodell::Letzte_Spalte_Entfernen()
{
    const int spalte = Eigene_Spalten() - 1;
    if (std::any_of(urspruenglich_.begin(), urspruenglich_.end(),
                    [spalte](const auto& zelle) { return zelle.first.second == spalte; }))
        return;
    beginRemoveColumns({}, spalte, spalte);
    tabelle_->Letzte_Spalte_Entfernen();
    endRemoveColumns();
    emit Geaendert();
}

std::vector<Abweichung> Verzeichnismodell::Abweichungen() const
{
    std::vector<Abweichung> abweichungen;
    abweichungen.reserve(urspruenglich_.size());
    for (const auto& [zelle, text] : urspruenglich_)
        abweichungen.push_back({static_cast<std::size_t>(zelle.first), static_cast<std::size_t>(zelle.second), text});
    return abweichungen;
}

void Verzeichnismodell::Als_Gespeichert()
{
    if (urspruenglich_.empty())
        return;
    urspruenglich_.clear();
    emit dataChanged(index(0, 0), index(rowCount() - 1, columnCount() - 1), {Qt::FontRole, Qt::ToolTipRole});
    emit Geaendert();
}

QVariant Verzeichnismodell::headerData(int section, Qt::Orientation orientation, int role) const
{
    // Scores are looked at from the highest down; texts from A.
    if (role == Qt::InitialSortOrderRole && orientation == Qt::Horizontal) {
        const Ergebnisspalte* ergebnis = Ergebnisspalte_An(section);
        return ergebnis && ergebnis->Zahl() ? Qt::DescendingOrder : Qt::AscendingOrder;
    }
    if ((role != Qt::DisplayRole && role != Qt::EditRole) || !tabelle_)
        return QAbstractTableModel::headerData(section, orientation, role);
    if (orientation == Qt::Vertical)
        return QVariant::fromValue(tabelle_->Quellzeile(static_cast<std::size_t>(section)));
    if (const Ergebnisspalte* ergebnis = Ergebnisspalte_An(section))
        return Als_QString(ergebnis->name);
    // A column's name as shown, and as the register has it (Qt::EditRole).
    const QString name = Als_QString(tabelle_->Kopf()[static_cast<std::size_t>(section)]);
    return role == Qt::DisplayRole ? Fremdtext(name) : name;
}
