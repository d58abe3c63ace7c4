#pragma once

// The rows of the register as the table shows them: without the wholly
// empty ones and those a search or a switch hides, in the order of a column,
// numbers as numbers, rows without a value last in either direction. While
// every row is shown in the register's order, as after opening, nothing is
// stored for it; else one number per row shown, and, once asked the other
// way, one per row of the register; a column that is not a score keeps its
// sort keys beside it while it is the one sorted by. A change to a row sorts
// and filters it again.

#include "verzeichnis/Verzeichnismodell.h"

#include <QAbstractProxyModel>

#include <array>
#include <optional>
#include <span>
#include <string>
#include <vector>

class Verzeichnisfilter : public QAbstractProxyModel {
    Q_OBJECT

public:
    explicit Verzeichnisfilter(Verzeichnismodell* modell, QObject* parent = nullptr);

    void Suche_Setzen(const QString& text);
    void Nur_Fehler_Setzen(bool nur_fehler);
    void Nur_KMR_Setzen(bool nur_kmr);
    void Nur_Luecken_Setzen(bool nur_luecken);

    void sort(int column, Qt::SortOrder order = Qt::AscendingOrder) override;
    QModelIndex index(int zeile, int spalte, const QModelIndex& parent = {}) const override;
    QModelIndex parent(const QModelIndex& index) const override;
    int rowCount(const QModelIndex& parent = {}) const override;
    int columnCount(const QModelIndex& parent = {}) const override;
    bool hasChildren(const QModelIndex& parent = {}) const override;
    QModelIndex mapToSource(const QModelIndex& index) const override;
    QModelIndex mapFromSource(const QModelIndex& index) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role = Qt::DisplayRole) const override;

private:
    // Never the wholly empty ones; with a search, those where any field
    // holds it; with `nur_fehler_`, those not rated; with `nur_kmr_`, the
    // carcinogenic, mutagenic or reprotoxic ones; with `nur_luecken_`,
    // those whose rating rests on inputs the register does not give.
    bool Sichtbar(int zeile) const;
    void Schalten(bool& schalter, bool an);
    // The numbers a column of scores or of QBW sorts by, one per row (NaN
    // where none): a score's the table keeps, QBW's are made as keys.
    std::optional<std::span<const double>> Werte(int spalte) const;
    // The keys of a column that is not a score, for each row.
    void Schluessel_Machen();
    void Schluessel_Erneuern(std::size_t zeile);
    double Zahl_Von(std::size_t zeile) const;
    bool Kleiner(int links, int rechts, bool absteigend) const;
    int Quellzeile(int zeile) const { return alle_ ? zeile : zeilen_[static_cast<std::size_t>(zeile)]; }
    // Decides the rows shown and their order.
    void Ordnen();
    void Nach_Werten_Ordnen(std::span<const double> werte, bool absteigend);
    // mapFromSource without storing each row's place.
    QModelIndex Suchen(const QModelIndex& quelle) const;
    // The same while views look on: what they hold on to stays on its row.
    void Neu_Ordnen();
    void Zuruecksetzen_Beenden();
    void Zeilen_Geaendert(const QModelIndex& oben, const QModelIndex& unten, const QList<int>& rollen);
    void Spalten_Entfernt(const QModelIndex& parent, int erste, int letzte);

    Verzeichnismodell* modell_;
    std::string suche_;
    bool nur_fehler_ = false;
    bool nur_kmr_ = false;
    bool nur_luecken_ = false;
    int spalte_ = -1;
    Qt::SortOrder ordnung_ = Qt::AscendingOrder;
    bool alle_ = true;                // every row shown, in the register's order
    std::vector<int> zeilen_;         // else the register's row of each row shown
    mutable std::vector<int> stelle_; // and each register row's place, -1 where hidden
    // The sort keys of spalte_ where it is no score: numbers read from an own
    // column (NaN for a text), the QBW values, or the messages; the gaps'
    // texts are few and looked up.
    std::vector<double> zahlen_;
    std::vector<std::string> meldungen_;
    std::array<std::string, 4> luecken_; // Datenluecken_Text of each combination of gaps
};
