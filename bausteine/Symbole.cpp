/*
 * Scans the whole compiled table and collects each bitmap of the wanted name in one QIcon; an
 * unknown name gives an empty icon.
 */
#include "bausteine/Symbole.h"

#include <QImage>
#include <QPixmap>

QIcon Symbol(std::string_view name)
{
    QIcon symbol;
    for (int i = 0; i < Symbolbilder_Anzahl; ++i) {
        const Symbolbild& bild = Symbolbilder[i];
        if (name == bild.name)
            symbol.addPixmap(QPixmap::fromImage(
                QImage(bild.pixel, bild.groesse, bild.groesse, QImage::Format_ARGB32_Premultiplied)));
    }
    return symbol;
}
