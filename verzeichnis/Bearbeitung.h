#pragma once

// The edits of the register open: each one step of its document
// (Zellaenderung, Spalteneintrag), undone and redone with Strg+Z and
// Strg+Umschalt+Z; none while the document is locked.

#include "register/Versuch.h"

#include <QObject>
#include <QString>

#include <memory>

class QAction;
class QWidget;
class Registertabelle;
class Verzeichnisdokument;
class Verzeichnismodell;

class Bearbeitung : public QObject {
    Q_OBJECT

public:
    // Takes the edits asked for in a view of `modell`.
    Bearbeitung(Verzeichnisdokument& dokument, const Verzeichnismodell& modell, QWidget& fenster);

    QAction* Rueckgaengig() const { return rueckgaengig_; }
    QAction* Wiederherstellen() const { return wiederherstellen_; }

    // A text written into a row's column of that name, which the register
    // gains after its own columns where it has none: one step, whose undo
    // takes the column away again with the text. Gives the text the cell
    // had; refused where the register open is no longer `tabelle`, or while
    // it is locked.
    Versuch<QString> Eintragen(const std::weak_ptr<const Registertabelle>& tabelle, std::size_t zeile,
                               const QString& spalte, const QString& text);

private:
    void Aendern(int zeile, int spalte, const QString& text);
    void Zeigen();

    Verzeichnisdokument& dokument_;
    QAction* rueckgaengig_;
    QAction* wiederherstellen_;
};
