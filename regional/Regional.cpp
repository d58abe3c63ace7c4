/*
 * Passes the locale's separator on as UTF-8, with '.' where Aus_Utf8 gives no value.
 */
#include "regional/Regional.h"

#include <QLocale>

Dezimalzeichen Regionales_Dezimalzeichen()
{
    const QByteArray punkt = QLocale::system().decimalPoint().toUtf8();
    return Dezimalzeichen::Aus_Utf8({punkt.constData(), static_cast<std::size_t>(punkt.size())})
        .value_or(Dezimalzeichen('.'));
}
