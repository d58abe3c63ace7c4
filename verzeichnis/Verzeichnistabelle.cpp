#include "verzeichnis/Verzeichnistabelle.h"

#include <QHeaderView>
#include <QScrollBar>

Verzeichnistabelle::Verzeichnistabelle(QWidget* parent) : QTableView(parent), namen_(new QTableView(this))
{
    namen_->setObjectName("Namen");
    namen_->setAccessibleName("Stoffnamen");
    namen_->setFocusPolicy(Qt::NoFocus);
    namen_->verticalHeader()->hide();
    namen_->horizontalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    namen_->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    namen_->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    namen_->setVerticalScrollMode(ScrollPerPixel);
    namen_->setFrameShape(QFrame::NoFrame);
    namen_->setWordWrap(false);
    // A line between the names and the columns that move beneath them.
    namen_->setStyleSheet("QTableView { border-right: 1px solid palette(mid); }");
    viewport()->stackUnder(namen_);
    setHorizontalScrollMode(ScrollPerPixel);
    setVerticalScrollMode(ScrollPerPixel);

    connect(horizontalHeader(), &QHeaderView::sectionResized, this, &Verzeichnistabelle::Breite_Uebernehmen);
    connect(verticalHeader(), &QHeaderView::sectionResized, this, &Verzeichnistabelle::Hoehe_Uebernehmen);
    connect(namen_->verticalScrollBar(), &QAbstractSlider::valueChanged, verticalScrollBar(),
            &QAbstractSlider::setValue);
    connect(verticalScrollBar(), &QAbstractSlider::valueChanged, namen_->verticalScrollBar(),
            &QAbstractSlider::setValue);
    // A click on the names' heading sorts as one on the table's does; both
    // headings show the order.
    connect(horizontalHeader(), &QHeaderView::sortIndicatorChanged, namen_->horizontalHeader(),
            &QHeaderView::setSortIndicator);
    connect(namen_->horizontalHeader(), &QHeaderView::sortIndicatorChanged, horizontalHeader(),
            &QHeaderView::setSortIndicator);
}

void Verzeichnistabelle::setModel(QAbstractItemModel* modell)
{
    QTableView::setModel(modell);
    namen_->setModel(modell);
    namen_->setSelectionModel(selectionModel());
    connect(modell, &QAbstractItemModel::modelReset, this, &Verzeichnistabelle::Spalten_Zeigen);
    connect(modell, &QAbstractItemModel::columnsInserted, this, &Verzeichnistabelle::Spalten_Zeigen);
    Spalten_Zeigen();
}

void Verzeichnistabelle::setItemDelegate(QAbstractItemDelegate* delegate)
{
    QTableView::setItemDelegate(delegate);
    namen_->setItemDelegate(delegate);
}

void Verzeichnistabelle::Spalten_Zeigen()
{
    namen_->setSelectionBehavior(selectionBehavior());
    namen_->setSortingEnabled(isSortingEnabled());
    namen_->horizontalHeader()->setSortIndicatorClearable(horizontalHeader()->isSortIndicatorClearable());
    namen_->setEditTriggers(editTriggers());
    namen_->setAlternatingRowColors(alternatingRowColors());
    namen_->verticalHeader()->setDefaultSectionSize(verticalHeader()->defaultSectionSize());
    for (int spalte = 1; spalte < model()->columnCount(); ++spalte)
        namen_->setColumnHidden(spalte, true);
    namen_->setColumnWidth(0, columnWidth(0));
    namen_->setVisible(model()->columnCount() > 0);
    Lage_Anpassen();
}

void Verzeichnistabelle::Breite_Uebernehmen(int spalte, int, int neu)
{
    if (spalte == 0) {
        namen_->setColumnWidth(0, neu);
        Lage_Anpassen();
    }
}

void Verzeichnistabelle::Hoehe_Uebernehmen(int zeile, int, int neu)
{
    namen_->setRowHeight(zeile, neu);
}

void Verzeichnistabelle::resizeEvent(QResizeEvent* event)
{
    QTableView::resizeEvent(event);
    Lage_Anpassen();
}

void Verzeichnistabelle::updateGeometries()
{
    QTableView::updateGeometries();
    Lage_Anpassen();
}

// The names lie exactly over the first column and its heading.
void Verzeichnistabelle::Lage_Anpassen()
{
    namen_->setGeometry(verticalHeader()->width() + frameWidth(), frameWidth(), columnWidth(0),
                        viewport()->height() + horizontalHeader()->height());
}

// Moving left onto a column hidden beneath the names scrolls it out.
QModelIndex Verzeichnistabelle::moveCursor(CursorAction aktion, Qt::KeyboardModifiers tasten)
{
    const QModelIndex ziel = QTableView::moveCursor(aktion, tasten);
    if (aktion == MoveLeft && ziel.column() > 0 && visualRect(ziel).topLeft().x() < namen_->columnWidth(0)) {
        const int neu = horizontalScrollBar()->value() + visualRect(ziel).topLeft().x() - namen_->columnWidth(0);
        horizontalScrollBar()->setValue(neu);
    }
    return ziel;
}
