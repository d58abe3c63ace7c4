#pragma once

// Texts broken into the lines of a table's cell: between words, and a word
// wider than the cell inside it, so that nothing is cut. Measured by the
// widths of their characters, taken once each: quick enough for the rows
// of a million, and the same whether the lines are drawn or only counted.
// The font is one without kerning, so that a text is as wide as its
// characters.

#include <QFont>
#include <QFontMetricsF>
#include <QHash>
#include <QString>
#include <QStringList>

#include <array>

class Textmass {
public:
    explicit Textmass(const QFont& schrift);

    double Breite(QStringView text) const;
    // The widest of its words.
    double Wortbreite(QStringView text) const;
    // The lines `text` takes in `breite`; each line of its own (\n) begins
    // a new one. `zeilen`, where given, gets them.
    int Umbrechen(QStringView text, double breite, QStringList* zeilen) const;
    // `text` cut to `breite` with "…": for what must stay short.
    QString Gekuerzt(QStringView text, double breite) const;

private:
    double Zeichenbreite(QStringView zeichen) const;

    QFontMetricsF masse_;
    mutable std::array<double, 256> latin_;
    mutable QHash<char32_t, double> andere_;
};
