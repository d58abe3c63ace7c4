#pragma once

// The relationships of a workbook's package: which part refers to which,
// and by what kind of link. A part's relationships stand in a part of their
// own beside it (xl/_rels/workbook.xml.rels for xl/workbook.xml).

#include "register/Versuch.h"

#include <QIODevice>
#include <QList>
#include <QString>
#include <QXmlStreamAttributes>

#include <optional>

struct Beziehung {
    QString kennung; // Id
    QString typ;     // the full URI, ".../relationships/worksheet"
    QString ziel;    // the part it leads to, its path in the package; a link outside it as written
    bool extern_ = false;
};

// The relationships of `teil` as its relationships part lists them, their
// targets as paths in the package.
Versuch<QList<Beziehung>> Beziehungen_Lesen(QIODevice& xml, const QString& teil);

// A part's path from a relationship's target, which is either absolute
// ("/xl/worksheets/sheet1.xml") or relative to the part's folder.
QString Teilpfad(const QString& ordner, const QString& ziel);
QString Ordner(const QString& teil);
// The relationships part of `teil`: "_rels/.rels" for the package itself (an
// empty `teil`).
QString Beziehungsteil(const QString& teil);
// The part whose relationships `beziehungsteil` holds; nothing where it is
// no relationships part.
std::optional<QString> Quellteil(const QString& beziehungsteil);

// The r:id of a <sheet>, whatever the prefix of the relationships
// namespace (transitional or strict).
QString Beziehungskennung(const QXmlStreamAttributes& attribute);
