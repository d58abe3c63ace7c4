#pragma once

// A one-line field for a floating-point number, calculator style: it always
// shows [-]digits, the decimal separator its window hands it (that of the
// user's regional settings) and exactly Decimals() decimals, and typing can
// only keep it that way.

#include "evaluation/Dezimalzeichen.h"
#include "register/Versuch.h"

#include <QClipboard>
#include <QLineEdit>

class TFnpNumericEdit : public QLineEdit {
    Q_OBJECT
    Q_PROPERTY(int Decimals READ Decimals WRITE SetDecimals)

public:
    explicit TFnpNumericEdit(QWidget* parent = nullptr);

    int Decimals() const { return decimals_; }
    void SetDecimals(int decimals);
    // The separator it shows; the value shown is kept.
    void SetDezimalzeichen(Dezimalzeichen dezimal);

    // Reads the text shown at this moment; fails ("'…' ist kein gültiger
    // Gleitkommawert") where it is not a number.
    Versuch<double> Value() const;
    // Shows the value rounded to Decimals() decimals.
    void SetValue(double value);

    // Replaces the whole value by the clipboard's text, if that is a number
    // the field could show.
    void Einfuegen(QClipboard::Mode quelle = QClipboard::Clipboard);

protected:
    bool event(QEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void contextMenuEvent(QContextMenuEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;

private:
    struct Teile {
        bool negativ = false;
        QString ganz;      // at least one digit
        QString nachkomma; // exactly decimals_ digits

        // Text positions: where the integer digits begin, and the separator.
        int Vor() const { return negativ ? 1 : 0; }
        int Trenner() const { return Vor() + static_cast<int>(ganz.size()); }
    };
    Teile Zerlegen() const;
    void Zeigen(const Teile& teile, int caretInGanz, int caretInNachkomma);

    void Ziffer_Tippen(QChar ziffer);
    void Loeschen(bool rueckwaerts);
    void Auswahl_Loeschen();
    void Vorzeichen_Wechseln();

    int decimals_ = 0;
    Dezimalzeichen dezimal_;
};
