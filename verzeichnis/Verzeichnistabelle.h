#pragma once

// The register's table with its first column, the substances' names,
// standing still while the others scroll sideways, as in Qt's "Frozen
// Column" example: a second view over the same model and selection lies on
// top of the first column and scrolls with the rows.

#include <QTableView>

class Verzeichnistabelle : public QTableView {
    Q_OBJECT

public:
    explicit Verzeichnistabelle(QWidget* parent = nullptr);

    void setModel(QAbstractItemModel* modell) override;
    void setItemDelegate(QAbstractItemDelegate* delegate);
    // The view that holds the names.
    QTableView* Namen() const { return namen_; }

protected:
    void resizeEvent(QResizeEvent* event) override;
    void updateGeometries() override;
    QModelIndex moveCursor(CursorAction aktion, Qt::KeyboardModifiers tasten) override;

private:
    void Spalten_Zeigen();
    void Lage_Anpassen();
    void Breite_Uebernehmen(int spalte, int alt, int neu);
    void Hoehe_Uebernehmen(int zeile, int alt, int neu);

    QTableView* namen_;
};
