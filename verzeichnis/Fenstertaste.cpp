/*
 * Swallows the ShortcutOverride event of one key, so the watched widget cannot claim it before
 * shortcuts are tried.
 */
#include "verzeichnis/Fenstertaste.h"

#include <QKeyEvent>

bool Fenstertaste::eventFilter(QObject* objekt, QEvent* event)
{
    if (event->type() == QEvent::ShortcutOverride &&
        QKeySequence(static_cast<QKeyEvent*>(event)->keyCombination()) == taste_)
        return true;
    return QObject::eventFilter(objekt, event);
}
