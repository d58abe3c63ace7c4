#pragma once

// The steps of the register open, as its undo stack keeps them: one change
// of a cell, and a text written into a column the register may not have
// yet. Each changes the document (Verzeichnisdokument) itself.

#include <QString>
#include <QUndoCommand>

class Verzeichnisdokument;

class Zellaenderung : public QUndoCommand {
public:
    Zellaenderung(Verzeichnisdokument& dokument, int zeile, int spalte, QString neu);
    void redo() override;
    void undo() override;

private:
    Verzeichnisdokument& dokument_;
    int zeile_;
    int spalte_;
    QString neu_;
    QString alt_;
};

// A row's cell in the register's own column of a name: where the register
// has none, the column is added after its own ones and, undone, goes again
// with the text (Verzeichnisdokument::Letzte_Spalte_Entfernen).
class Spalteneintrag : public QUndoCommand {
public:
    Spalteneintrag(Verzeichnisdokument& dokument, int zeile, QString spalte, QString neu);
    void redo() override;
    void undo() override;

private:
    Verzeichnisdokument& dokument_;
    int zeile_;
    QString name_;
    QString neu_;
    QString alt_;
    int spalte_ = 0;
    bool angefuegt_ = false;
};
