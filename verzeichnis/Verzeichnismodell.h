#pragma once

// The register open (Verzeichnisdokument) as a table for a view: the
// register's own columns, then the result columns the window shows
// (Ergebnisspalten): the scores, QBW, the data gaps, marked with a warning,
// and the message. Nothing is copied out of the register table; texts are
// made when the view asks for them, with the separator the window shows;
// the register's texts are shown as Fremdtext, and edited and copied as
// they are (Qt::EditRole, for a column's name too). The cells the document
// holds as changed are in italics, with the file's text. An edit of a cell
// of the register's own in a view is asked for (Aenderung_Verlangt), so
// that it becomes a step of the document; the document tells which rows
// and columns changed.

#include "evaluation/Dezimalzeichen.h"
#include "register/Registertabelle.h"

#include <QAbstractTableModel>
#include <QIcon>

#include <memory>
#include <vector>

class Verzeichnisdokument;

class Verzeichnismodell : public QAbstractTableModel {
    Q_OBJECT

public:
    // The data role that gives a result column's number (NaN where none).
    static constexpr int Wertrolle = Qt::UserRole + 1;

    Verzeichnismodell(const Verzeichnisdokument& dokument, Dezimalzeichen anzeige, QObject* parent = nullptr);

    // The document's table; none before a register is open.
    const std::shared_ptr<Registertabelle>& Tabelle() const;

    // Which column shows what: a column of the register's own, or a result.
    int Eigene_Spalten() const;
    // The register's column that names the substances
    // (Registertabelle::Namensspalte).
    int Namensspalte() const { return namensspalte_; }
    const Ergebnisspalte* Ergebnisspalte_An(int spalte) const;
    int Spalte(Ergebnisfeld feld) const;

    QModelIndex index(int zeile, int spalte, const QModelIndex& parent = {}) const override;
    int rowCount(const QModelIndex& parent = {}) const override;
    int columnCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
    bool setData(const QModelIndex& index, const QVariant& wert, int role = Qt::EditRole) override;
    Qt::ItemFlags flags(const QModelIndex& index) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role = Qt::DisplayRole) const override;

signals:
    // A view asks for a cell to hold a new text.
    void Aenderung_Verlangt(int zeile, int spalte, const QString& text);

private:
    double Ergebniswert(int zeile, const Ergebnisspalte& spalte) const;
    void Zuruecksetzen_Beenden();
    void Zeile_Neu_Zeigen(int zeile);

    const Verzeichnisdokument& dokument_;
    Dezimalzeichen anzeige_;
    std::vector<Ergebnisspalte> ergebnisse_; // the result columns shown, in order
    QIcon warnung_;
    int namensspalte_ = 0;
};
