#pragma once

// Draws a QBW value as a bar across its cell, as long as the value is of
// 100, under the number. One colour, the palette's: the method defines no
// bands, so the bar invents none.

#include <QStyledItemDelegate>

class Balken : public QStyledItemDelegate {
    Q_OBJECT

public:
    using QStyledItemDelegate::QStyledItemDelegate;
    void paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const override;
};
