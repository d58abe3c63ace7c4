/*
 * Holds the parts of the separator value that need the locale or the core's number reader: finding
 * it, putting it into core texts and taking it out again.
 */
#include "regional/Dezimalzeichen.h"

#include "evaluation/Zahlformat.h"

#include <QLocale>

Dezimalzeichen Dezimalzeichen::Regional()
{
    const QString punkt = QLocale::system().decimalPoint();
    return Dezimalzeichen(punkt.isEmpty() ? QChar('.') : punkt.front());
}

QString Dezimalzeichen::Text(std::string_view kerntext) const
{
    QString text = QString::fromUtf8(kerntext.data(), static_cast<qsizetype>(kerntext.size()));
    // The two differ only beyond ASCII. Every '.' is then replaced, not just the first.
    if (QChar(Kern()) != zeichen_)
        text.replace(QChar('.'), zeichen_);
    return text;
}

std::optional<double> Dezimalzeichen::Lesen(const QString& text) const
{
    QString kerntext = text;
    if (QChar(Kern()) != zeichen_) {
        if (kerntext.contains(QChar('.')))
            return std::nullopt;
        kerntext.replace(zeichen_, QChar('.'));
    }
    return Lies_Zahl(kerntext.toStdString(), Kern());
}
