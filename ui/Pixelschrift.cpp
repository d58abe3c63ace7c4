#include "ui/Pixelschrift.h"

#include <QWidget>

namespace {

void Anwenden(QWidget* widget)
{
    const QVariant pixel = widget->property("schriftPixel");
    const QVariant fett = widget->property("schriftFett");
    if (!pixel.isValid() && !fett.isValid())
        return;
    QFont schrift = widget->font();
    if (pixel.isValid())
        schrift.setPixelSize(pixel.toInt());
    if (fett.isValid())
        schrift.setBold(fett.toBool());
    widget->setFont(schrift);
}

} // namespace

void Pixelschriften_Anwenden(QWidget* form)
{
    // Parents first, so that children without a height of their own inherit it.
    Anwenden(form);
    for (QWidget* kind : form->findChildren<QWidget*>())
        Anwenden(kind);
}
