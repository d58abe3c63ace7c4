#pragma once

// A string grid in the terms the forms are written in: cells addressed by
// column and row, where row 0 is the fixed header row and column 0 the fixed,
// empty column in front of each row; a current row that is always a whole
// row; a row count and a top row that count the header row too. Built on
// QTableWidget, whose headers play the fixed row and column.

#include <QTableWidget>

class TStringGrid : public QTableWidget {
    Q_OBJECT

public:
    explicit TStringGrid(QWidget* parent = nullptr);

    // Column count including the fixed column, and the height of one row
    // without its grid line.
    void Einrichten(int colCount, int rowCount, int defaultRowHeight, const QList<int>& colWidths);

    QString Cells(int col, int row) const;
    void SetCells(int col, int row, const QString& text);

    int RowCount() const;
    // A new row starts empty; when the current row is lost, the new last row
    // becomes current.
    void SetRowCount(int count);

    // The current (highlighted) row; setting it scrolls the row into view.
    int Row() const;
    void SetRow(int row);

    // The first row below the header that the grid shows.
    int TopRow() const;

    // Typing never moves the current row: the rows are a list whose current
    // row the buttons act on. A dialog that searches does so itself.
    void keyboardSearch(const QString&) override {}

signals:
    // Every change of the current row, by the user or by the program; sent
    // after the row has been brought into view.
    void RowChanged();
    // The rows in view have moved, other than by a change of the current row.
    void Scrolled();
    // A double-click anywhere in the grid, the fixed row and column included.
    void DoubleClicked();

protected:
    void currentChanged(const QModelIndex& current, const QModelIndex& previous) override;
    void scrollContentsBy(int dx, int dy) override;
    void keyPressEvent(QKeyEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;

private:
    bool rowChanging_ = false;
};
