#pragma once

// The choices of how the register in view is read: its decimal convention,
// with what decided it in the status bar, and the worksheet of a workbook of
// several. They show how the register in view was read, also after a
// reading that failed or was stopped; a choice asks for the register to be
// read again so. The rows' messages name the choice of the convention.

#include "dateien/Laden.h"

#include <QObject>

class QComboBox;
class QLabel;
class QWidget;

// The choice that reads a register by the other convention `andere`, as
// the rows' messages name it (Umschalthinweis).
std::string_view Dezimalwahl(Dezimalzeichen andere);

class Leseauswahl : public QObject {
    Q_OBJECT

public:
    Leseauswahl(QComboBox& konvention, QComboBox& blatt, QLabel& blattbeschriftung, QLabel& herkunft, QWidget& fenster);

    // How the register in view was read, by `auftrag`; none where none is
    // shown. `anzeige` is the program's separator.
    void Zeigen(const Leseauftrag& auftrag, const Ladeergebnis& gezeigt, Dezimalzeichen anzeige);
    // A workbook whose visible sheets hold no register, read by `auftrag`:
    // the user may know which sheet does.
    void Blatt_Anbieten(const Ladeergebnis& ergebnis, const Leseauftrag& auftrag);

signals:
    // The register is to be read again, so.
    void Gewaehlt(const Leseauftrag& auftrag);

private:
    void Konvention_Gewaehlt(int index);
    void Blatt_Gewaehlt(int index);

    QComboBox& konvention_;
    QComboBox& blatt_;
    QLabel& blattbeschriftung_;
    QLabel& herkunft_;
    QWidget& fenster_;
    Leseauftrag gezeigt_; // of the register in view
};
