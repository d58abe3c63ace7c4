#pragma once

// The rated register as a table for a view: the register's own columns,
// then the result columns the window shows (Ergebnisspalten). Nothing is
// copied out of the register table; texts are made when the view asks for
// them, with the separator the window was given.

#include "regional/Dezimalzeichen.h"
#include "register/Registertabelle.h"

#include <QAbstractTableModel>
#include <QIcon>
#include <QSortFilterProxyModel>

#include <memory>
#include <vector>

class Verzeichnismodell : public QAbstractTableModel {
    Q_OBJECT

public:
    // The data role that gives a result column's number (NaN where none).
    static constexpr int Wertrolle = Qt::UserRole + 1;

    explicit Verzeichnismodell(Dezimalzeichen dezimal, QObject* parent = nullptr);

    void Setzen(std::shared_ptr<const Registertabelle> tabelle);
    const std::shared_ptr<const Registertabelle>& Tabelle() const { return tabelle_; }
    const Dezimalzeichen& Dezimal() const { return dezimal_; }

    // Which column shows what: a column of the register's own, or a result.
    int Eigene_Spalten() const;
    const Ergebnisspalte* Ergebnis(int spalte) const;
    int Spalte(Ergebnisfeld feld) const;

    QModelIndex index(int zeile, int spalte, const QModelIndex& parent = {}) const override;
    int rowCount(const QModelIndex& parent = {}) const override;
    int columnCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role = Qt::DisplayRole) const override;

    // The order of rows by a column, numbers as numbers; rows without a value
    // come last in either direction.
    void Sortierung_Vorbereiten(int spalte);
    bool Kleiner(int links, int rechts, int spalte, bool absteigend) const;

    // Whether a row is shown: never the wholly empty ones; with a search,
    // those where any field holds it; with `nur_fehler`, those not rated.
    bool Sichtbar(int zeile, const std::string& suche, bool nur_fehler) const;

private:
    double Ergebniswert(int zeile, const Ergebnisspalte& spalte) const;

    Dezimalzeichen dezimal_;
    std::shared_ptr<const Registertabelle> tabelle_;
    std::vector<Ergebnisspalte> ergebnisse_; // the result columns shown, in order
    QIcon warnung_;
    int sortierspalte_ = -1;
    std::vector<double> sortierzahlen_;  // of an own column: its numbers, NaN for texts
    std::vector<std::string> sorttexte_; // of the messages: each row's
};

// Sorting and filtering through the model's own comparison of stored values.
class Verzeichnisfilter : public QSortFilterProxyModel {
    Q_OBJECT

public:
    explicit Verzeichnisfilter(Verzeichnismodell* modell, QObject* parent = nullptr);

    void Suche_Setzen(const QString& text);
    void Nur_Fehler_Setzen(bool nur_fehler);
    void sort(int column, Qt::SortOrder order = Qt::AscendingOrder) override;

protected:
    bool lessThan(const QModelIndex& links, const QModelIndex& rechts) const override;
    bool filterAcceptsRow(int zeile, const QModelIndex& parent) const override;

private:
    Verzeichnismodell* modell_;
    std::string suche_;
    bool nur_fehler_ = false;
};
