/*
 * Translates between the forms' numbering, which counts the header row and the fixed column, and
 * that of QTableWidget, which starts at 0 behind them; hence the shifts by one throughout.
 * Einrichten comes first, since it creates the header items SetCells writes to. A change of the
 * current row scrolls first and then sends RowChanged, while rowChanging_ holds back Scrolled.
 */
#include "ui/StringGrid.h"

#include <QHeaderView>
#include <QKeyEvent>
#include <QScrollBar>

TStringGrid::TStringGrid(QWidget* parent) : QTableWidget(parent)
{
    setSelectionBehavior(QAbstractItemView::SelectRows);
    setSelectionMode(QAbstractItemView::SingleSelection);
    setEditTriggers(QAbstractItemView::NoEditTriggers);
    setVerticalScrollMode(QAbstractItemView::ScrollPerItem);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    // Tab leaves the grid for the next control instead of walking through the cells.
    setTabKeyNavigation(false);
    setWordWrap(false);
    setCornerButtonEnabled(false);
    setShowGrid(true);

    for (QHeaderView* header : {horizontalHeader(), verticalHeader()}) {
        header->setSectionsClickable(false);
        header->setHighlightSections(false);
        header->setSectionResizeMode(QHeaderView::Fixed);
        // The style's own minimum could be larger than a narrow column and would widen it.
        header->setMinimumSectionSize(1);
        // The headers are widgets of their own, so their double-clicks do not reach
        // mouseDoubleClickEvent.
        connect(header, &QHeaderView::sectionDoubleClicked, this, &TStringGrid::DoubleClicked);
    }
    horizontalHeader()->setDefaultAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    horizontalHeader()->setStretchLastSection(false);

    // The view never scrolls sideways: columns that do not fit stay out of view.
    connect(horizontalScrollBar(), &QScrollBar::valueChanged, this, [this](int value) {
        // Setting 0 calls this handler once more, and the test ends it there.
        if (value != 0)
            horizontalScrollBar()->setValue(0);
    });
}

// Einrichten(3, 9, 18, {19, 184, 64}) gives 2 columns of 185 and 65 pixels and 8 rows of 19, with
// a fixed column 20 wide. A width missing from the list counts as 0.
void TStringGrid::Einrichten(int colCount, int rowCount, int defaultRowHeight, const QList<int>& colWidths)
{
    setColumnCount(colCount - 1);
    setRowCount(rowCount - 1);
    // Each row shows its height plus a one-pixel grid line below it.
    const int section = defaultRowHeight + 1;
    verticalHeader()->setDefaultSectionSize(section);
    verticalHeader()->setMinimumSectionSize(section);
    verticalHeader()->setMaximumSectionSize(section);
    horizontalHeader()->setFixedHeight(section);
    verticalHeader()->setFixedWidth(colWidths.value(0) + 1);
    for (int col = 1; col < colCount; ++col)
        setColumnWidth(col - 1, colWidths.value(col) + 1);
    for (int col = 1; col < colCount; ++col)
        setHorizontalHeaderItem(col - 1, new QTableWidgetItem);
    // An empty item takes the place of the row number the header would otherwise show.
    for (int row = 1; row < rowCount; ++row)
        setVerticalHeaderItem(row - 1, new QTableWidgetItem);
}

QString TStringGrid::Cells(int col, int row) const
{
    const QTableWidgetItem* zelle = nullptr;
    if (row == 0 && col > 0)
        zelle = horizontalHeaderItem(col - 1);
    else if (row > 0 && col > 0)
        zelle = item(row - 1, col - 1);
    return zelle ? zelle->text() : QString();
}

void TStringGrid::SetCells(int col, int row, const QString& text)
{
    // Cells outside the grid are ignored without notice, so a caller must add a row before writing
    // to it.
    if (col <= 0 || row < 0 || col >= columnCount() + 1 || row >= RowCount())
        return;
    if (row == 0) {
        horizontalHeaderItem(col - 1)->setText(text);
        return;
    }
    QTableWidgetItem* zelle = item(row - 1, col - 1);
    // Cells get their item on the first write; until then Cells() reads them as empty.
    if (!zelle) {
        zelle = new QTableWidgetItem;
        zelle->setFlags(Qt::ItemIsEnabled | Qt::ItemIsSelectable);
        setItem(row - 1, col - 1, zelle);
    }
    zelle->setText(text);
}

int TStringGrid::RowCount() const
{
    return rowCount() + 1;
}

void TStringGrid::SetRowCount(int count)
{
    const int alt = rowCount();
    // Read before the rows go, because removing the current row changes it. With row 8 current, a
    // count of 8 leaves rows 1 to 7, and row 7 becomes current.
    const int aktuell = Row();
    setRowCount(count - 1);
    for (int row = alt; row < count - 1; ++row)
        setVerticalHeaderItem(row, new QTableWidgetItem);
    if (aktuell >= count)
        SetRow(count - 1);
}

int TStringGrid::Row() const
{
    // currentRow() is -1 when there is none, so 0 means that no row is current.
    return currentRow() + 1;
}

void TStringGrid::SetRow(int row)
{
    if (row < 1 || row >= RowCount())
        return;
    // Setting a cell that is already current would do nothing, so the scrolling is done here.
    // RowChanged is not sent in this case.
    if (row == Row()) {
        scrollTo(model()->index(row - 1, 0));
        return;
    }
    setCurrentCell(row - 1, 0);
}

int TStringGrid::TopRow() const
{
    // Scrolling goes by whole rows, so the scroll bar's value is the number of rows above the
    // view.
    return verticalScrollBar()->value() + 1;
}

void TStringGrid::currentChanged(const QModelIndex& current, const QModelIndex& previous)
{
    // Scrolling that the new row itself causes is part of the change: the
    // row-change handler measures the view afterwards, and Scrolled() is only
    // for scrolling that moves the rows under a standing highlight.
    rowChanging_ = true;
    QTableWidget::currentChanged(current, previous);
    if (current.isValid())
        scrollTo(current);
    // Cleared before the signal, so that scrolling done by a RowChanged handler is reported by
    // Scrolled().
    rowChanging_ = false;
    // A move to another column of the same row does not count as a change.
    if (current.row() != previous.row())
        emit RowChanged();
}

void TStringGrid::scrollContentsBy(int dx, int dy)
{
    QTableWidget::scrollContentsBy(dx, dy);
    if (dy != 0 && !rowChanging_)
        emit Scrolled();
}

void TStringGrid::keyPressEvent(QKeyEvent* event)
{
    // A whole row is always selected, so left and right move it up and down.
    if (event->modifiers() == Qt::NoModifier || event->modifiers() == Qt::KeypadModifier) {
        // Left on row 1 asks for row 0 and right on the last row for RowCount(); SetRow ignores
        // both, so the highlight stays.
        if (event->key() == Qt::Key_Left) {
            SetRow(Row() - 1);
            return;
        }
        if (event->key() == Qt::Key_Right) {
            SetRow(Row() + 1);
            return;
        }
    }
    QTableWidget::keyPressEvent(event);
}

void TStringGrid::mouseDoubleClickEvent(QMouseEvent* event)
{
    QTableWidget::mouseDoubleClickEvent(event);
    emit DoubleClicked();
}
