/*
 * Fits labels to the pixel width of their text in their current font, so fonts must be set first.
 */
#include "ui/Beschriftung.h"

#include <QLabel>

void Beschriften(QLabel* label, const QString& text)
{
    label->setText(text);
    const QRect alt = label->geometry();
    const int breite = label->fontMetrics().horizontalAdvance(text);
    QRect neu(alt.left(), alt.top(), breite, alt.height());
    // With left 10 and width 50, a new width of 30 gives left 30.
    if (label->alignment() & Qt::AlignRight)
        neu.moveRight(alt.right());
    label->setGeometry(neu);
}

void Beschriftungen_Anpassen(QWidget* form)
{
    for (QLabel* label : form->findChildren<QLabel*>())
        if (!label->wordWrap())
            Beschriften(label, label->text());
}
