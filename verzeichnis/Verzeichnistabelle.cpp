#include "verzeichnis/Verzeichnistabelle.h"

#include "verzeichnis/Namensausschnitt.h"

#include <QApplication>
#include <QHeaderView>
#include <QListView>
#include <QMouseEvent>
#include <QScrollBar>

Verzeichnistabelle::Verzeichnistabelle(QWidget* parent)
    : QTableView(parent), ausschnitt_(new Namensausschnitt(this)), namen_(new QListView(this)),
      namenkopf_(new QHeaderView(Qt::Horizontal, this))
{
    namen_->setObjectName("Namen");
    namen_->setAccessibleName("Stoffnamen");
    namen_->setFocusPolicy(Qt::NoFocus);
    namen_->setUniformItemSizes(true);
    namen_->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    namen_->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    namen_->setVerticalScrollMode(ScrollPerPixel);
    namen_->setFrameShape(QFrame::NoFrame);
    namen_->setWordWrap(false);
    namen_->setModel(ausschnitt_);
    // A line between the names and the columns that move beneath them.
    namen_->setStyleSheet("QListView { border-right: 1px solid palette(mid); }");
    namen_->viewport()->installEventFilter(this);
    namenkopf_->setObjectName("Namenkopf");
    namenkopf_->setAccessibleName("Stoffnamen");
    namenkopf_->setFocusPolicy(Qt::NoFocus);
    namenkopf_->setSectionsClickable(true);
    namenkopf_->setSortIndicatorShown(true);
    namenkopf_->setSectionResizeMode(QHeaderView::Fixed);
    viewport()->stackUnder(namen_);
    horizontalHeader()->stackUnder(namenkopf_);
    setHorizontalScrollMode(ScrollPerPixel);
    setVerticalScrollMode(ScrollPerPixel);

    connect(horizontalHeader(), &QHeaderView::sectionResized, this, &Verzeichnistabelle::Breite_Uebernehmen);
    connect(horizontalHeader(), &QHeaderView::sectionMoved, this, &Verzeichnistabelle::Spalten_Zeigen);
    connect(verticalScrollBar(), &QAbstractSlider::valueChanged, this, &Verzeichnistabelle::Ausschnitt_Zeigen);
    connect(ausschnitt_, &QAbstractItemModel::modelReset, this, &Verzeichnistabelle::Auswahl_Zeigen);
    // A click on the names' heading sorts as one on the table's does; both
    // headings show the order.
    connect(horizontalHeader(), &QHeaderView::sortIndicatorChanged, namenkopf_, &QHeaderView::setSortIndicator);
    connect(namenkopf_, &QHeaderView::sortIndicatorChanged, horizontalHeader(), &QHeaderView::setSortIndicator);
}

void Verzeichnistabelle::Bearbeitung_Abschliessen()
{
    // A view's editors lie on its viewport; committing and closing them are
    // the view's own slots.
    for (QAbstractItemView* sicht : {static_cast<QAbstractItemView*>(this), static_cast<QAbstractItemView*>(namen_)}) {
        for (QWidget* editor : sicht->viewport()->findChildren<QWidget*>(Qt::FindDirectChildrenOnly)) {
            QMetaObject::invokeMethod(sicht, "commitData", Qt::DirectConnection, Q_ARG(QWidget*, editor));
            QMetaObject::invokeMethod(sicht, "closeEditor", Qt::DirectConnection, Q_ARG(QWidget*, editor),
                                      Q_ARG(QAbstractItemDelegate::EndEditHint, QAbstractItemDelegate::NoHint));
        }
    }
}

void Verzeichnistabelle::setModel(QAbstractItemModel* modell)
{
    QTableView::setModel(modell);
    ausschnitt_->setSourceModel(modell);
    namenkopf_->setModel(modell);
    connect(modell, &QAbstractItemModel::modelReset, this, &Verzeichnistabelle::Spalten_Zeigen);
    connect(modell, &QAbstractItemModel::columnsInserted, this, &Verzeichnistabelle::Spalten_Zeigen);
    connect(selectionModel(), &QItemSelectionModel::selectionChanged, this, &Verzeichnistabelle::Auswahl_Zeigen);
    Spalten_Zeigen();
}

void Verzeichnistabelle::Spalten_Zeigen()
{
    namen_->setEditTriggers(NoEditTriggers);
    namen_->setAlternatingRowColors(alternatingRowColors());
    namenkopf_->setSortIndicatorClearable(horizontalHeader()->isSortIndicatorClearable());
    // The names are the column the table shows first.
    const int namen = std::max(horizontalHeader()->logicalIndex(0), 0);
    ausschnitt_->Spalte_Setzen(namen);
    for (int spalte = 0; spalte < model()->columnCount(); ++spalte)
        namenkopf_->setSectionHidden(spalte, spalte != namen);
    namen_->setVisible(model()->columnCount() > 0);
    namenkopf_->setVisible(model()->columnCount() > 0);
    Lage_Anpassen();
}

void Verzeichnistabelle::Breite_Uebernehmen(int spalte, int, int)
{
    if (spalte == ausschnitt_->Spalte())
        Lage_Anpassen();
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

// The names lie exactly over the first column shown and its heading, a name
// as high as a row.
void Verzeichnistabelle::Lage_Anpassen()
{
    const int links = verticalHeader()->width() + frameWidth();
    const int breite = columnWidth(ausschnitt_->Spalte());
    namenkopf_->setGeometry(links, frameWidth(), breite, horizontalHeader()->height());
    namenkopf_->resizeSection(ausschnitt_->Spalte(), breite);
    namen_->setGeometry(links, frameWidth() + horizontalHeader()->height(), breite, viewport()->height());
    ausschnitt_->Groesse_Setzen(QSize(breite, verticalHeader()->defaultSectionSize()));
    Ausschnitt_Zeigen();
}

// Rows are all as high: where the table is scrolled to, in pixels, says
// which are in view and how much of the first is hidden. The names begin
// with an even row, so that they alternate their colours as the rows do.
void Verzeichnistabelle::Ausschnitt_Zeigen()
{
    const int hoehe = std::max(1, verticalHeader()->defaultSectionSize());
    const int oben = verticalScrollBar()->value();
    ausschnitt_->Zeigen(oben / hoehe / 2 * 2, viewport()->height() / hoehe + 3);
    // Laid out now, so that it can be scrolled by the part hidden.
    namen_->doItemsLayout();
    namen_->verticalScrollBar()->setValue(oben % (2 * hoehe));
}

// The names show the rows chosen in the table.
void Verzeichnistabelle::Auswahl_Zeigen()
{
    QItemSelection auswahl;
    for (int zeile = 0; zeile < ausschnitt_->rowCount(); ++zeile)
        if (selectionModel() && selectionModel()->isSelected(ausschnitt_->mapToSource(ausschnitt_->index(zeile, 0))))
            auswahl.select(ausschnitt_->index(zeile, 0), ausschnitt_->index(zeile, 0));
    namen_->selectionModel()->select(auswahl, QItemSelectionModel::ClearAndSelect);
}

// A name chooses its row as a click on the row does: alone, with Ctrl in
// addition, with Shift all rows from the current one on.
void Verzeichnistabelle::Name_Gewaehlt(const QModelIndex& name, Qt::KeyboardModifiers tasten)
{
    const QModelIndex ziel = ausschnitt_->mapToSource(name);
    const QModelIndex von = currentIndex();
    if (tasten & Qt::ShiftModifier && von.isValid() && selectionMode() == ExtendedSelection) {
        const QItemSelection zeilen(model()->index(std::min(von.row(), ziel.row()), 0),
                                    model()->index(std::max(von.row(), ziel.row()), model()->columnCount() - 1));
        selectionModel()->select(zeilen, QItemSelectionModel::ClearAndSelect);
        selectionModel()->setCurrentIndex(ziel, QItemSelectionModel::NoUpdate);
        return;
    }
    const auto wie = tasten & Qt::ControlModifier && selectionMode() == ExtendedSelection
                         ? QItemSelectionModel::Toggle
                         : QItemSelectionModel::ClearAndSelect;
    selectionModel()->setCurrentIndex(ziel, wie | QItemSelectionModel::Rows);
}

bool Verzeichnistabelle::eventFilter(QObject* objekt, QEvent* ereignis)
{
    if (objekt != namen_->viewport())
        return QTableView::eventFilter(objekt, ereignis);
    switch (ereignis->type()) {
    case QEvent::MouseButtonPress: {
        const auto* maus = static_cast<QMouseEvent*>(ereignis);
        const QModelIndex name = namen_->indexAt(maus->position().toPoint());
        if (maus->button() == Qt::LeftButton && name.isValid())
            Name_Gewaehlt(name, maus->modifiers());
        return true;
    }
    case QEvent::MouseButtonDblClick: {
        const QModelIndex name = namen_->indexAt(static_cast<QMouseEvent*>(ereignis)->position().toPoint());
        if (name.isValid() && editTriggers() & DoubleClicked)
            namen_->edit(name);
        return true;
    }
    case QEvent::Wheel:
        // The table scrolls, and the names with it.
        QApplication::sendEvent(viewport(), ereignis);
        return true;
    case QEvent::MouseButtonRelease:
    case QEvent::MouseMove: return true;
    default: return false;
    }
}

// Moving left onto a column hidden beneath the names scrolls it out.
QModelIndex Verzeichnistabelle::moveCursor(CursorAction aktion, Qt::KeyboardModifiers tasten)
{
    const QModelIndex ziel = QTableView::moveCursor(aktion, tasten);
    const int namen = columnWidth(ausschnitt_->Spalte());
    if (aktion == MoveLeft && ziel.column() != ausschnitt_->Spalte() && visualRect(ziel).topLeft().x() < namen) {
        const int neu = horizontalScrollBar()->value() + visualRect(ziel).topLeft().x() - namen;
        horizontalScrollBar()->setValue(neu);
    }
    return ziel;
}
