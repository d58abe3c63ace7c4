/*
 * Turns edits into steps on the document's undo stack and keeps the undo and redo actions in line
 * with it. An edit comes in from the model's signal through Aendern or from a caller through
 * Eintragen; both test the lock, then push a command and leave the change of the table to it. Each
 * move of the stack's index and each change of the lock leads to Zeigen, which sets the actions
 * anew.
 */
#include "verzeichnis/Bearbeitung.h"

#include "regional/Kerntext.h"
#include "verzeichnis/Verzeichnisdokument.h"
#include "verzeichnis/Verzeichnismodell.h"
#include "verzeichnis/Zellaenderung.h"

#include <QAction>
#include <QUndoStack>
#include <QWidget>

Bearbeitung::Bearbeitung(Verzeichnisdokument& dokument, const Verzeichnismodell& modell, QWidget& fenster)
    : QObject(&fenster), dokument_(dokument), rueckgaengig_(new QAction(&fenster)),
      wiederherstellen_(new QAction(&fenster))
{
    rueckgaengig_->setObjectName("Aktion_Rueckgaengig");
    rueckgaengig_->setShortcut(QKeySequence::Undo);
    wiederherstellen_->setObjectName("Aktion_Wiederherstellen");
    // Strg+Umschalt+Z wherever the desktop has another key for it; each key
    // once, or none of them would work.
    QList<QKeySequence> tasten = QKeySequence::keyBindings(QKeySequence::Redo);
    if (!tasten.contains(QKeySequence("Ctrl+Shift+Z")))
        tasten << QKeySequence("Ctrl+Shift+Z");
    wiederherstellen_->setShortcuts(tasten);

    QUndoStack& schritte = dokument_.Schritte();
    connect(&modell, &Verzeichnismodell::Aenderung_Verlangt, this, &Bearbeitung::Aendern);
    connect(rueckgaengig_, &QAction::triggered, &schritte, &QUndoStack::undo);
    connect(wiederherstellen_, &QAction::triggered, &schritte, &QUndoStack::redo);
    connect(&schritte, &QUndoStack::indexChanged, this, &Bearbeitung::Zeigen);
    connect(&dokument_, &Verzeichnisdokument::Gesperrt_Geaendert, this, &Bearbeitung::Zeigen);
    // No signal has come yet, so the first texts and states are set by a direct call.
    Zeigen();
}

void Bearbeitung::Aendern(int zeile, int spalte, const QString& text)
{
    // An edit asked for under the lock is dropped without a word; Eintragen tells its caller
    // instead.
    if (!dokument_.Gesperrt())
        dokument_.Schritte().push(new Zellaenderung(dokument_, zeile, spalte, text));
}

Versuch<QString> Bearbeitung::Eintragen(const std::weak_ptr<const Registertabelle>& tabelle, std::size_t zeile,
                                        const QString& spalte, const QString& text)
{
    const std::shared_ptr<Registertabelle>& offen = dokument_.Tabelle();
    // Compares the table objects, not their contents. The weak pointer does not keep a replaced
    // table alive; once that is gone, lock() gives null.
    if (tabelle.lock() != offen)
        return Fehlschlag{Fehlerart::Geaendert,
                          "Das Verzeichnis, für das der Eintrag bestimmt ist, ist nicht mehr geöffnet; es wurde "
                          "nichts eingetragen."};
    if (dokument_.Gesperrt())
        return Fehlschlag{Fehlerart::Besetzt,
                          "Das Verzeichnis wird gerade gespeichert oder ein Bericht daraus geschrieben; bitte "
                          "tragen Sie danach ein."};
    const std::size_t stelle = offen->Spalte_Namens(spalte.toStdString());
    // Read before the push, because push runs the command at once and the cell then holds the new
    // text. A column not there yet gives the same empty text as an empty cell.
    QString alt = stelle == Keine_Spalte ? QString() : Als_QString(offen->Feld(zeile, stelle));
    dokument_.Schritte().push(new Spalteneintrag(dokument_, static_cast<int>(zeile), spalte, text));
    return alt;
}

// The actions say what they would undo or redo, and are there only where
// they can.
void Bearbeitung::Zeigen()
{
    const QUndoStack& schritte = dokument_.Schritte();
    rueckgaengig_->setText(schritte.canUndo() ? "&Rückgängig: " + schritte.undoText() : "&Rückgängig");
    wiederherstellen_->setText(schritte.canRedo() ? "&Wiederherstellen: " + schritte.redoText() : "&Wiederherstellen");
    rueckgaengig_->setEnabled(schritte.canUndo() && !dokument_.Gesperrt());
    wiederherstellen_->setEnabled(schritte.canRedo() && !dokument_.Gesperrt());
}
