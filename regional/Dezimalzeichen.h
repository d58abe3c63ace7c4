#pragma once

// The decimal separator a program shows and reads numbers with. A program
// decides it once, at its entry (the regional settings, or what its user
// chose), and hands it down as a value; nothing below asks the locale.
//
// The core's number texts take a one-byte separator; a separator that is
// no ASCII character is handled here, in this one value: the core writes
// '.' and Text() puts the real one in.

#include <QChar>
#include <QString>

#include <optional>
#include <string_view>

class Dezimalzeichen {
public:
    explicit Dezimalzeichen(QChar zeichen = QChar(',')) : zeichen_(zeichen) {}
    // The separator of the user's regional settings.
    static Dezimalzeichen Regional();

    QChar Zeichen() const { return zeichen_; }
    // The separator for the core.
    char Kern() const { return zeichen_.unicode() < 0x80 ? static_cast<char>(zeichen_.unicode()) : '.'; }
    // A text of the core, made with Kern(), as it is shown.
    QString Text(std::string_view kerntext) const;
    // Reads a number written with this separator.
    std::optional<double> Lesen(const QString& text) const;

    bool operator==(const Dezimalzeichen&) const = default;

private:
    QChar zeichen_;
};
