/*
 * Paints the cell in its own three steps instead of calling the base class, since the bar has to
 * lie between background and text.
 */
#include "verzeichnis/Balken.h"

#include "verzeichnis/Verzeichnismodell.h"

#include <QApplication>
#include <QPainter>

#include <algorithm>
#include <cmath>

void Balken::paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const
{
    QStyleOptionViewItem opt = option;
    initStyleOption(&opt, index);
    const QWidget* widget = opt.widget;
    QStyle* stil = widget ? widget->style() : QApplication::style();
    const bool markiert = opt.state & QStyle::State_Selected;

    // Background (and selection) first, then the bar, then the number on top.
    stil->drawPrimitive(QStyle::PE_PanelItemViewItem, &opt, painter, widget);
    const double wert = index.data(Verzeichnismodell::Wertrolle).toDouble();
    // NaN must not reach the rounding below, which has no defined result for it. A cell without a
    // value reads as 0 and gets no bar either.
    if (!std::isnan(wert) && wert > 0.0) {
        QRect balken = opt.rect.adjusted(2, 3, -2, -3);
        // A cell 104 pixels wide leaves 100 for the bar, so 37.4 draws 37; values above 100 fill
        // it and go no further.
        balken.setWidth(static_cast<int>(std::lround(balken.width() * std::clamp(wert, 0.0, 100.0) / 100.0)));
        QColor farbe = opt.palette.color(markiert ? QPalette::HighlightedText : QPalette::Highlight);
        farbe.setAlpha(markiert ? 70 : 90);
        painter->fillRect(balken, farbe);
    }
    painter->save();
    painter->setPen(opt.palette.color(markiert ? QPalette::HighlightedText : QPalette::Text));
    painter->setFont(opt.font);
    painter->drawText(stil->subElementRect(QStyle::SE_ItemViewItemText, &opt, widget),
                      static_cast<int>(opt.displayAlignment), opt.text);
    painter->restore();
}
