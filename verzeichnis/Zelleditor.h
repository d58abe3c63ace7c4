#pragma once

// Editing a cell of the register: the EU and WGK cells offer the values the
// rules accept, the R-Sätze cell completes codes from the catalogue, any
// other cell is a line of text. Enter puts the text in, Esc leaves the cell
// as it was.

#include <QStyledItemDelegate>

class Zelleditor : public QStyledItemDelegate {
    Q_OBJECT

public:
    using QStyledItemDelegate::QStyledItemDelegate;
    QWidget* createEditor(QWidget* parent, const QStyleOptionViewItem& option, const QModelIndex& index) const override;
    void setEditorData(QWidget* editor, const QModelIndex& index) const override;
    void setModelData(QWidget* editor, QAbstractItemModel* modell, const QModelIndex& index) const override;
};
