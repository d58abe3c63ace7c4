#pragma once

// The rows of a table's name column that are in view: from row `erste` on,
// `anzahl` of them, for the names that stand still over the table. Data,
// changes and headings are the table's.

#include <QAbstractProxyModel>
#include <QSize>

class Namensausschnitt : public QAbstractProxyModel {
    Q_OBJECT

public:
    explicit Namensausschnitt(QObject* parent = nullptr);

    void setSourceModel(QAbstractItemModel* quelle) override;
    void Zeigen(int erste, int anzahl);
    // The table's column that holds the names.
    void Spalte_Setzen(int spalte);
    int Spalte() const { return spalte_; }
    // Each name as large as a cell of the table.
    void Groesse_Setzen(QSize groesse);

    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;

    QModelIndex index(int zeile, int spalte, const QModelIndex& parent = {}) const override;
    QModelIndex parent(const QModelIndex& index) const override;
    int rowCount(const QModelIndex& parent = {}) const override;
    int columnCount(const QModelIndex& parent = {}) const override;
    QModelIndex mapToSource(const QModelIndex& index) const override;
    QModelIndex mapFromSource(const QModelIndex& index) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role = Qt::DisplayRole) const override;

private:
    void Neu();
    void Geaendert(const QModelIndex& oben, const QModelIndex& unten, const QList<int>& rollen);

    int spalte_ = 0;
    int erste_ = 0;
    int anzahl_ = 0;
    QSize groesse_;
};
