#pragma once

// The user's decision on a substitution check, as the comparison window
// takes it: what was decided (offen, Ersatz durch a candidate, kein
// Ersatz), the candidate's technical suitability, the reasons, the
// protective measures, the next review and who is responsible. Written
// into the comparison's record, and as one line into the register's column
// "Ersatzstoffprüfung" of the substance in use, where the report finds the
// reviews that are due.

#include "register/Versuch.h"

#include <QDate>
#include <QString>
#include <QStringList>

#include <optional>

// The register's column the decisions are written into.
inline const QString Pruefspalte = QStringLiteral("Ersatzstoffprüfung");

struct Entscheidung {
    enum class Art { Offen, Ersatz, Kein_Ersatz };
    Art art = Art::Offen;
    QString ersatzstoff;       // the candidate chosen, for Ersatz
    QString eignung;           // "geeignet", "nicht geeignet", "ungeprüft"
    QString eignung_text;      // how it was found so
    QString begruendung;       // may have several lines
    QString schutzmassnahmen;  // likewise
    QString naechste_pruefung; // as written: a month, a day or an occasion
    QString verantwortlich;
};

// "offen", "Ersatz durch Toluol", "kein Ersatz".
QString Entscheidungstext(const Entscheidung& entscheidung);

// A decision other than "offen" is recorded with the name of who is
// responsible, or not at all: refused with a message naming the field.
Versuch<void> Aufzeichenbar(const Entscheidung& entscheidung);

// The lines of the comparison's record, blanks to fill in by hand where
// nothing is said.
QStringList Aufzeichnungszeilen(const Entscheidung& entscheidung);

// The line written into the register, made on `heute`: "30.12.2026: Ersatz
// durch … – Begründung: …; technische Eignung: geeignet (…);
// Schutzmaßnahmen: …; nächste Prüfung 03/2027; verantwortlich: …", what is
// not said left out, each field on one line.
QString Verzeichniseintrag(const Entscheidung& entscheidung, QDate heute);

// A review's time: a day ("15.3.2027"), or a month ("3/2027"), due from its
// first day; with its text as the register is given it ("15.03.2027",
// "03/2027").
struct Pruefdatum {
    QDate ab;
    QString text;
};
// Of a text that is one, blanks aside.
std::optional<Pruefdatum> Pruefdatum_Lesen(const QString& text);
// The next review a register's entry names ("nächste Prüfung 03/2027"), the
// last where it names several; nothing where it names none, or an occasion.
std::optional<Pruefdatum> Naechste_Pruefung(const QString& eintrag);
