#pragma once

// The bridge between the number texts of the core, which take a one-byte
// decimal separator, and the user's regional settings, whose separator may be
// any character.

#include <QChar>
#include <QString>

#include <optional>
#include <string>

// The decimal separator of the user's regional settings.
QChar Dezimaltrenner();

// A core text written with '.' as separator, shown with `trenner`.
QString Anzeigetext(const std::string& text, QChar trenner);

// The core's separator for `trenner`: the character itself where it is one
// byte, else '.', to be replaced by Anzeigetext.
char Kerntrenner(QChar trenner);

// Reads a number written with `trenner`.
std::optional<double> LiesAnzeigezahl(const QString& text, QChar trenner);
