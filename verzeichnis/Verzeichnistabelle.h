#pragma once

// The register's table with its first column, the substances' names,
// standing still while the others scroll sideways, as in Qt's "Frozen
// Column" example: over the first column lies a list of its rows in view,
// over its heading a heading of its own. The list holds only the rows in
// view, where a second view of all rows would keep a million of everything.
// A click on a name chooses its row in the table; a double click edits it
// there in the list.

#include <QTableView>

class Namensausschnitt;
class QListView;

class Verzeichnistabelle : public QTableView {
    Q_OBJECT

public:
    explicit Verzeichnistabelle(QWidget* parent = nullptr);

    void setModel(QAbstractItemModel* modell) override;
    // The list that holds the names in view.
    QListView* Namen() const { return namen_; }
    // A cell being edited, in the table or among the names, takes its text.
    void Bearbeitung_Abschliessen();

protected:
    void resizeEvent(QResizeEvent* event) override;
    void updateGeometries() override;
    QModelIndex moveCursor(CursorAction aktion, Qt::KeyboardModifiers tasten) override;
    bool eventFilter(QObject* objekt, QEvent* ereignis) override;

private:
    void Spalten_Zeigen();
    void Lage_Anpassen();
    void Breite_Uebernehmen(int spalte, int alt, int neu);
    // The names of the rows in view, where the table is scrolled to.
    void Ausschnitt_Zeigen();
    void Auswahl_Zeigen();
    void Name_Gewaehlt(const QModelIndex& name, Qt::KeyboardModifiers tasten);

    Namensausschnitt* ausschnitt_;
    QListView* namen_;
    QHeaderView* namenkopf_;
};
