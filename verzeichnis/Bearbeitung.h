#pragma once

// The edits of the register in view: each a step that can be undone and
// redone (Strg+Z, Strg+Umschalt+Z), none while work in the background reads
// the register; and whether what is shown differs from the file it was
// last read from or saved to.

#include "register/Registertabelle.h"
#include "register/Versuch.h"

#include <QObject>
#include <QString>

#include <memory>

class QAction;
class QUndoStack;
class QWidget;
class Verzeichnismodell;

class Bearbeitung : public QObject {
    Q_OBJECT

public:
    Bearbeitung(Verzeichnismodell& modell, QWidget& fenster);

    QAction* Rueckgaengig() const { return rueckgaengig_; }
    QAction* Wiederherstellen() const { return wiederherstellen_; }

    // While a save or a report reads the register, nothing changes it: no
    // cell is edited, no step undone or redone. Each Sperren is ended by a
    // Freigeben of its own; a save and a report may overlap.
    void Sperren();
    void Freigeben();
    bool Gesperrt() const { return sperren_ > 0; }

    // A text written into a row's column of that name, which the register
    // gains after its own columns where it has none: one step, whose undo
    // takes the column away again with the text. Gives the text the cell
    // had; refused where the register shown is no longer `tabelle`, or
    // while it is locked.
    Versuch<QString> Eintragen(const std::weak_ptr<const Registertabelle>& tabelle, std::size_t zeile,
                               const QString& spalte, const QString& text);

    // The steps so far, as a save begins; once it has written them, what is
    // shown is saved where no step came or went since.
    int Stand() const;
    void Gespeichert(int stand);
    // Another register is shown, or the changes are let go.
    void Verwerfen();
    void Als_Gespeichert_Ansehen();

signals:
    // What is shown differs from the file now, or no longer.
    void Ungespeichert(bool ungespeichert);

private:
    void Aendern(int zeile, int spalte, const QString& text);
    void Zeigen();

    Verzeichnismodell& modell_;
    QUndoStack* schritte_;
    QAction* rueckgaengig_;
    QAction* wiederherstellen_;
    int sperren_ = 0;
};
