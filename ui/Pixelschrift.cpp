#include "Pixelschrift.h"

#include <QWidget>

namespace {

void Anwenden(QWidget* widget)
{
    const QVariant pixel = widget->property("schriftPixel");
    if (pixel.isValid()) {
        QFont schrift = widget->font();
        schrift.setPixelSize(pixel.toInt());
        widget->setFont(schrift);
    }
}

} // namespace

void Pixelschriften_Anwenden(QWidget* form)
{
    // Parents first, so that children without a height of their own inherit it.
    Anwenden(form);
    for (QWidget* kind : form->findChildren<QWidget*>())
        Anwenden(kind);
}
