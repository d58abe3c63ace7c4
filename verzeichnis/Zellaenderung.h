#pragma once

// One change of a cell of the register, as the undo stack keeps it; and a
// text written into a column the register may not have yet.

#include <QString>
#include <QUndoCommand>

class Verzeichnismodell;

class Zellaenderung : public QUndoCommand {
public:
    Zellaenderung(Verzeichnismodell& modell, int zeile, int spalte, QString neu);
    void redo() override;
    void undo() override;

private:
    Verzeichnismodell& modell_;
    int zeile_;
    int spalte_;
    QString neu_;
    QString alt_;
};

// A row's cell in the register's own column of a name: where the register
// has none, the column is added after its own ones and, undone, goes again
// with the text (Verzeichnismodell::Letzte_Spalte_Entfernen).
class Spalteneintrag : public QUndoCommand {
public:
    Spalteneintrag(Verzeichnismodell& modell, int zeile, QString spalte, QString neu);
    void redo() override;
    void undo() override;

private:
    Verzeichnismodell& modell_;
    int zeile_;
    QString name_;
    QString neu_;
    QString alt_;
    int spalte_ = 0;
    bool angefuegt_ = false;
};
