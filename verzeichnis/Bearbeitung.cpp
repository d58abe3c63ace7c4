#include "verzeichnis/Bearbeitung.h"

#include "regional/Kerntext.h"
#include "verzeichnis/Verzeichnismodell.h"
#include "verzeichnis/Zellaenderung.h"

#include <QAction>
#include <QUndoStack>
#include <QWidget>

#include <algorithm>

Bearbeitung::Bearbeitung(Verzeichnismodell& modell, QWidget& fenster)
    : QObject(&fenster), modell_(modell), schritte_(new QUndoStack(this)), rueckgaengig_(new QAction(&fenster)),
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

    connect(&modell_, &Verzeichnismodell::Aenderung_Verlangt, this, &Bearbeitung::Aendern);
    connect(rueckgaengig_, &QAction::triggered, schritte_, &QUndoStack::undo);
    connect(wiederherstellen_, &QAction::triggered, schritte_, &QUndoStack::redo);
    connect(schritte_, &QUndoStack::indexChanged, this, &Bearbeitung::Zeigen);
    connect(schritte_, &QUndoStack::cleanChanged, this, [this](bool sauber) { emit Ungespeichert(!sauber); });
    Zeigen();
}

void Bearbeitung::Aendern(int zeile, int spalte, const QString& text)
{
    if (!Gesperrt())
        schritte_->push(new Zellaenderung(modell_, zeile, spalte, text));
}

Versuch<QString> Bearbeitung::Eintragen(const std::weak_ptr<const Registertabelle>& tabelle, std::size_t zeile,
                                        const QString& spalte, const QString& text)
{
    if (tabelle.lock() != modell_.Tabelle())
        return Fehlschlag{
            "Das Verzeichnis, für das der Eintrag bestimmt ist, ist nicht mehr geöffnet; es wurde "
            "nichts eingetragen."};
    if (Gesperrt())
        return Fehlschlag{
            "Das Verzeichnis wird gerade gespeichert oder ein Bericht daraus geschrieben; bitte "
            "tragen Sie danach ein."};
    const std::size_t stelle = modell_.Tabelle()->Spalte_Namens(spalte.toStdString());
    QString alt = stelle == Keine_Spalte ? QString() : Als_QString(modell_.Tabelle()->Feld(zeile, stelle));
    schritte_->push(new Spalteneintrag(modell_, static_cast<int>(zeile), spalte, text));
    return alt;
}

void Bearbeitung::Sperren()
{
    ++sperren_;
    modell_.Nur_Lesen(true);
    Zeigen();
}

void Bearbeitung::Freigeben()
{
    sperren_ = std::max(sperren_ - 1, 0);
    modell_.Nur_Lesen(Gesperrt());
    Zeigen();
}

// The actions say what they would undo or redo, and are there only where
// they can.
void Bearbeitung::Zeigen()
{
    rueckgaengig_->setText(schritte_->canUndo() ? "&Rückgängig: " + schritte_->undoText() : "&Rückgängig");
    wiederherstellen_->setText(schritte_->canRedo() ? "&Wiederherstellen: " + schritte_->redoText()
                                                    : "&Wiederherstellen");
    rueckgaengig_->setEnabled(schritte_->canUndo() && !Gesperrt());
    wiederherstellen_->setEnabled(schritte_->canRedo() && !Gesperrt());
}

int Bearbeitung::Stand() const
{
    return schritte_->index();
}

void Bearbeitung::Gespeichert(int stand)
{
    if (schritte_->index() == stand)
        schritte_->setClean();
}

void Bearbeitung::Verwerfen()
{
    schritte_->clear();
    Zeigen();
}

void Bearbeitung::Als_Gespeichert_Ansehen()
{
    schritte_->setClean();
}
