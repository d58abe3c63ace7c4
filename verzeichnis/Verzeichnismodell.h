#pragma once

// The rated register as a table for a view: the register's own columns,
// then the result columns the window shows (Ergebnisspalten): the scores,
// QBW, the data gaps, marked with a warning, and the message. Nothing is
// copied out of the register table; texts are made when the view asks for
// them, with the separator the window was given; the register's texts are
// shown as Fremdtext, and edited and copied as they are (Qt::EditRole, for a
// column's name too). The register's own cells can be changed, and the row
// is rated again at once; an edit in a view is asked for
// (Aenderung_Verlangt), so that whoever keeps the undo stack makes the
// change.

#include "evaluation/Dezimalzeichen.h"
#include "register/Registertabelle.h"
#include "verzeichnis/Abweichung.h"

#include <QAbstractTableModel>
#include <QIcon>

#include <map>
#include <memory>
#include <vector>

class Verzeichnismodell : public QAbstractTableModel {
    Q_OBJECT

public:
    // The data role that gives a result column's number (NaN where none).
    static constexpr int Wertrolle = Qt::UserRole + 1;

    explicit Verzeichnismodell(Dezimalzeichen anzeige, QObject* parent = nullptr);

    void Setzen(std::shared_ptr<Registertabelle> tabelle);
    // The table's columns were assigned anew and its rows rated again: all
    // is shown afresh, the changed cells still marked.
    void Neu_Zugeordnet();
    const std::shared_ptr<Registertabelle>& Tabelle() const { return tabelle_; }
    // While a save reads the table, nothing may change it.
    void Nur_Lesen(bool nur_lesen) { nur_lesen_ = nur_lesen; }

    // Which column shows what: a column of the register's own, or a result.
    int Eigene_Spalten() const;
    // The register's column that names the substances
    // (Registertabelle::Namensspalte).
    int Namensspalte() const { return namensspalte_; }
    const Ergebnisspalte* Ergebnisspalte_An(int spalte) const;
    int Spalte(Ergebnisfeld feld) const;

    // Sets a cell of the register's own and rates its row again. Gives the
    // text the cell had.
    QString Zelle_Setzen(int zeile, int spalte, const QString& text);
    // A column of the register's own, empty, after its last
    // (Registertabelle::Spalte_Anfuegen); gives its index. The last one goes
    // again where none of its cells differs from the file any more: the
    // file has no such column then.
    int Spalte_Anfuegen(const QString& name);
    void Letzte_Spalte_Entfernen();
    // Cells whose text differs from the one the file holds.
    std::size_t Geaenderte_Zellen() const { return urspruenglich_.size(); }
    // Those cells, in the register's order, with the file's text.
    std::vector<Abweichung> Abweichungen() const;
    // The register was saved as it is shown: its cells are what the file
    // holds now.
    void Als_Gespeichert();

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
    // A cell was changed or changed back, or a column came or went.
    void Geaendert();

private:
    double Ergebniswert(int zeile, const Ergebnisspalte& spalte) const;

    Dezimalzeichen anzeige_;
    std::shared_ptr<Registertabelle> tabelle_;
    std::vector<Ergebnisspalte> ergebnisse_; // the result columns shown, in order
    QIcon warnung_;
    bool nur_lesen_ = false;
    int namensspalte_ = 0;
    std::map<std::pair<int, int>, QString> urspruenglich_; // (row, column) of a changed cell → the text read
};
