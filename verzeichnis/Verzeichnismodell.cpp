/*
 * Answers a view's questions about the open register by looking each cell up in the document's
 * table at the moment it is asked. A column number below Eigene_Spalten() reads the register's own
 * field; from there on it picks an entry of ergebnisse_, and nearly every method makes that split
 * through Ergebnisspalte_An. Changes run in a circle: setData only emits a request, and the
 * document's signals, wired up in the constructor, make the model tell its views what is new.
 * Before a register is open Tabelle() is null, and the row and column counts are 0.
 */
#include "verzeichnis/Verzeichnismodell.h"

#include "bausteine/Symbole.h"
#include "evaluation/Zahlformat.h"
#include "regional/Kerntext.h"
#include "register/Kodierung.h"
#include "verzeichnis/Fremdtext.h"
#include "verzeichnis/Verzeichnisdokument.h"

#include <QFont>

#include <algorithm>
#include <cmath>

namespace {

// A cell shows at most this much of a long text; the whole text is its
// value for editing and copying.
constexpr qsizetype Max_Anzeige = 500;

// Counts QChars: a text of 500 stays as it is, one of 501 becomes its first 500 and the ellipsis.
QString Gekuerzt(const QString& text)
{
    return text.size() <= Max_Anzeige ? text : text.left(Max_Anzeige) + "…";
}

} // namespace

// The document is held by reference and so must outlive the model.
Verzeichnismodell::Verzeichnismodell(const Verzeichnisdokument& dokument, Dezimalzeichen anzeige, QObject* parent)
    : QAbstractTableModel(parent), dokument_(dokument), anzeige_(anzeige), warnung_(Symbol("warnung"))
{
    // The order kept here fixes where each result column stands behind the register's own. The
    // list is not changed afterwards, so pointers into it stay good.
    for (const Ergebnisspalte& spalte : Ergebnisspalten(true))
        if (spalte.im_fenster)
            ergebnisse_.push_back(spalte);
    const Verzeichnisdokument* d = &dokument_;
    // Qt wants the begin call before the data changes and the end call after it, so the document's
    // signals come in pairs around each change.
    connect(d, &Verzeichnisdokument::Zuruecksetzen_Beginnt, this, &Verzeichnismodell::beginResetModel);
    connect(d, &Verzeichnisdokument::Zurueckgesetzt, this, &Verzeichnismodell::Zuruecksetzen_Beenden);
    connect(d, &Verzeichnisdokument::Zeile_Geaendert, this, &Verzeichnismodell::Zeile_Neu_Zeigen);
    // First and last are the same: one column at a time. The register's own columns come first, so
    // its column number is the model's too.
    connect(d, &Verzeichnisdokument::Spalte_Wird_Angefuegt, this,
            [this](int spalte) { beginInsertColumns({}, spalte, spalte); });
    connect(d, &Verzeichnisdokument::Spalte_Angefuegt, this, &Verzeichnismodell::endInsertColumns);
    connect(d, &Verzeichnisdokument::Spalte_Wird_Entfernt, this,
            [this](int spalte) { beginRemoveColumns({}, spalte, spalte); });
    connect(d, &Verzeichnisdokument::Spalte_Entfernt, this, &Verzeichnismodell::endRemoveColumns);
    // Saved, no cell is marked as changed any more.
    connect(d, &Verzeichnisdokument::Abweichungen_Gespeichert, this, [this] {
        // Just these two roles are named, as the cells' texts stay the same.
        emit dataChanged(index(0, 0), index(rowCount() - 1, columnCount() - 1), {Qt::FontRole, Qt::ToolTipRole});
    });
}

const std::shared_ptr<Registertabelle>& Verzeichnismodell::Tabelle() const
{
    return dokument_.Tabelle();
}

void Verzeichnismodell::Zuruecksetzen_Beenden()
{
    // Set before endResetModel, because views ask for data again as soon as the reset ends.
    namensspalte_ = Tabelle() ? static_cast<int>(Tabelle()->Namensspalte()) : 0;
    endResetModel();
}

void Verzeichnismodell::Zeile_Neu_Zeigen(int zeile)
{
    // The whole row and no roles, which means all of them: results, warning and tooltip may change
    // along with the one field edited.
    emit dataChanged(index(zeile, 0), index(zeile, columnCount() - 1));
}

int Verzeichnismodell::Eigene_Spalten() const
{
    const auto& tabelle = Tabelle();
    return tabelle ? static_cast<int>(tabelle->Kopf().size()) : 0;
}

const Ergebnisspalte* Verzeichnismodell::Ergebnisspalte_An(int spalte) const
{
    // With 5 own columns, column 7 gives ergebnisse_[2]; column 4 gives -1 and so nullptr, the
    // sign of an own column.
    const int i = spalte - Eigene_Spalten();
    return i >= 0 && i < static_cast<int>(ergebnisse_.size()) ? &ergebnisse_[static_cast<std::size_t>(i)] : nullptr;
}

int Verzeichnismodell::Spalte(Ergebnisfeld feld) const
{
    // The way back from Ergebnisspalte_An; -1 where the window does not show the field. The answer
    // shifts when the register gains or loses a column, so it should not be kept.
    for (std::size_t i = 0; i < ergebnisse_.size(); ++i)
        if (ergebnisse_[i].feld == feld)
            return Eigene_Spalten() + static_cast<int>(i);
    return -1;
}

int Verzeichnismodell::rowCount(const QModelIndex& parent) const
{
    const auto& tabelle = Tabelle();
    // A table has no rows beneath a cell, hence 0 for any valid parent.
    return parent.isValid() || !tabelle ? 0 : static_cast<int>(tabelle->Zeilen());
}

int Verzeichnismodell::columnCount(const QModelIndex& parent) const
{
    return parent.isValid() || !Tabelle() ? 0 : Eigene_Spalten() + static_cast<int>(ergebnisse_.size());
}

double Verzeichnismodell::Ergebniswert(int zeile, const Ergebnisspalte& spalte) const
{
    // Needs an open table and a valid row; neither is checked here.
    return Tabelle()->Zahl(static_cast<std::size_t>(zeile), spalte.feld);
}

QModelIndex Verzeichnismodell::index(int zeile, int spalte, const QModelIndex& parent) const
{
    // Called twice for every comparison while a million rows are sorted:
    // no more than the bounds.
    const auto& tabelle = Tabelle();
    if (parent.isValid() || !tabelle || zeile < 0 || spalte < 0 ||
        static_cast<std::size_t>(zeile) >= tabelle->Zeilen() || spalte >= columnCount())
        return {};
    return createIndex(zeile, spalte);
}

QVariant Verzeichnismodell::data(const QModelIndex& index, int role) const
{
    const auto& tabelle = Tabelle();
    if (!index.isValid() || !tabelle)
        return {};
    const int zeile = index.row();
    const int spalte = index.column();
    const auto z = static_cast<std::size_t>(zeile);
    const bool fehlerhaft = tabelle->Zustand(z) == Zeilenergebnis::Art::Fehlerhaft;
    const Ergebnisspalte* ergebnis = Ergebnisspalte_An(spalte);
    // A lambda, as is luecken_text: data is asked for many roles per cell, and the text is made
    // just for those that use it.
    const auto meldung = [&] { return Als_QString(tabelle->Fehler(z)); };
    const bool luecken = ergebnis && ergebnis->feld == Ergebnisfeld::Datenluecken;
    const auto luecken_text = [&] { return Als_QString(Datenluecken_Text(tabelle->Luecken(z))); };

    switch (role) {
    case Qt::DisplayRole:
    case Qt::EditRole: {
        QString text;
        // Message and gaps are taken before the number branch, as they are shown as text. A NaN
        // matches no branch and leaves the cell empty.
        if (!ergebnis) {
            text = Als_QString(tabelle->Feld(z, static_cast<std::size_t>(spalte)));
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
    // The number unformatted, so that sorting does not depend on rounding or the separator.
    case Wertrolle: return ergebnis ? QVariant(Ergebniswert(zeile, *ergebnis)) : QVariant();
    case Qt::ToolTipRole: {
        QStringList tipp;
        // A null pointer means the cell is unchanged; an empty text means it was empty before,
        // which "(leer)" makes visible.
        if (const QString* alt = dokument_.In_Der_Datei(zeile, spalte))
            tipp << "Geändert; vorher: " + (alt->isEmpty() ? "(leer)" : Fremdtext(Gekuerzt(*alt)));
        if (fehlerhaft)
            tipp << Fremdtext(Gekuerzt(meldung()));
        // A score resting on what the register does not give says so.
        if (ergebnis && (luecken || ergebnis->Zahl()) && tabelle->Luecken(z) != 0)
            tipp << "Datenlücken: " + luecken_text() + " – die Bewertung ruht auf fehlenden Angaben";
        return tipp.isEmpty() ? QVariant() : QVariant(tipp.join('\n'));
    }
    case Qt::FontRole: {
        if (!dokument_.In_Der_Datei(zeile, spalte))
            return {};
        QFont schrift;
        schrift.setItalic(true);
        return schrift;
    }
    case Qt::DecorationRole:
        // A failed row is marked at its name, a row with gaps in the gaps' column.
        return (fehlerhaft && spalte == namensspalte_) || (luecken && tabelle->Luecken(z) != 0) ? QVariant(warnung_)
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
    // Result columns are never editable, nor is any column while the document is locked. setData
    // relies on this same test.
    if (index.isValid() && !dokument_.Gesperrt() && index.column() < Eigene_Spalten())
        flags |= Qt::ItemIsEditable;
    return flags;
}

bool Verzeichnismodell::setData(const QModelIndex& index, const QVariant& wert, int role)
{
    if (role != Qt::EditRole || !(flags(index) & Qt::ItemIsEditable))
        return false;
    const QString neu = wert.toString();
    // Compared with the full text, not the shortened one shown, so closing an editor without a
    // change asks for nothing.
    if (neu == data(index, Qt::EditRole).toString())
        return false;
    // Nothing is written here: true says the change was asked for, and the views are told through
    // Zeile_Neu_Zeigen.
    emit Aenderung_Verlangt(index.row(), index.column(), neu);
    return true;
}

QVariant Verzeichnismodell::headerData(int section, Qt::Orientation orientation, int role) const
{
    // Scores are looked at from the highest down; texts from A.
    if (role == Qt::InitialSortOrderRole && orientation == Qt::Horizontal) {
        // Answered before the check below, which hands every role but display and edit to the base
        // class.
        const Ergebnisspalte* ergebnis = Ergebnisspalte_An(section);
        return ergebnis && ergebnis->Zahl() ? Qt::DescendingOrder : Qt::AscendingOrder;
    }
    const auto& tabelle = Tabelle();
    if ((role != Qt::DisplayRole && role != Qt::EditRole) || !tabelle)
        return QAbstractTableModel::headerData(section, orientation, role);
    // A row's heading is the number the table gives for it, not its position in the model.
    if (orientation == Qt::Vertical)
        return QVariant::fromValue(tabelle->Quellzeile(static_cast<std::size_t>(section)));
    if (const Ergebnisspalte* ergebnis = Ergebnisspalte_An(section))
        return Als_QString(ergebnis->name);
    // A column's name as shown, and as the register has it (Qt::EditRole).
    const QString name = Als_QString(tabelle->Kopf()[static_cast<std::size_t>(section)]);
    return role == Qt::DisplayRole ? Fremdtext(name) : name;
}
