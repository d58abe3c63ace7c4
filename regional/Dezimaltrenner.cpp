/*
 * Takes the separator from the system locale and swaps it with '.' on the way to and from the core
 * whenever it lies beyond ASCII.
 */
#include "regional/Dezimaltrenner.h"

#include "evaluation/Zahlformat.h"

#include <QLocale>

QChar Dezimaltrenner()
{
    const QString punkt = QLocale::system().decimalPoint();
    return punkt.isEmpty() ? QChar('.') : punkt.front();
}

char Kerntrenner(QChar trenner)
{
    return trenner.unicode() < 0x80 ? static_cast<char>(trenner.unicode()) : '.';
}

QString Anzeigetext(const std::string& text, QChar trenner)
{
    QString anzeige = QString::fromStdString(text);
    if (QChar(Kerntrenner(trenner)) != trenner)
        anzeige.replace(QChar('.'), trenner);
    return anzeige;
}

std::optional<double> LiesAnzeigezahl(const QString& text, QChar trenner)
{
    const char kern = Kerntrenner(trenner);
    QString kerntext = text;
    if (QChar(kern) != trenner) {
        // With U+066B as separator, the swap below would make a '.' in the input pass for the
        // decimal point, so such text gives nothing.
        if (kerntext.contains(QChar('.')))
            return std::nullopt;
        kerntext.replace(trenner, QChar('.'));
    }
    return Lies_Zahl(kerntext.toStdString(), kern);
}
