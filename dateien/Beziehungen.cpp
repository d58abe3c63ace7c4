/*
 * Reads a relationships part of an Office Open XML package and works out the paths that belong to
 * it. Beziehungen_Lesen takes the folder of the owning part from Ordner and resolves each internal
 * target against it with Teilpfad, so callers get package paths without a leading slash.
 * Beziehungsteil and Quellteil map between a part and its relationships part, one in each
 * direction.
 */
#include "dateien/Beziehungen.h"

#include "dateien/Xml.h"

#include <QDir>
#include <QXmlStreamReader>

Versuch<QList<Beziehung>> Beziehungen_Lesen(QIODevice& geraet, const QString& teil)
{
    const QString ordner = Ordner(teil);
    QList<Beziehung> beziehungen;
    QXmlStreamReader xml(&geraet);
    while (Naechstes_Token(xml)) {
        if (xml.isStartElement() && xml.name() == u"Relationship") {
            const QXmlStreamAttributes a = xml.attributes();
            Beziehung b{a.value(QLatin1StringView("Id")).toString(), a.value(QLatin1StringView("Type")).toString(),
                        a.value(QLatin1StringView("Target")).toString(),
                        a.value(QLatin1StringView("TargetMode")) == u"External"};
            if (!b.extern_)
                b.ziel = Teilpfad(ordner, b.ziel);
            beziehungen.append(b);
        }
    }
    // The links gathered before an XML error are dropped, not returned as a partial list.
    if (xml.hasError())
        return Fehlschlag{Fehlerart::Format, Xml_Fehler(xml, "ein Beziehungsteil")};
    return beziehungen;
}

QString Teilpfad(const QString& ordner, const QString& ziel)
{
    if (ziel.startsWith('/'))
        return QDir::cleanPath(ziel.mid(1));
    // cleanPath resolves the dots: "xl/worksheets" and "../drawings/d.xml" give
    // "xl/drawings/d.xml".
    return QDir::cleanPath(ordner.isEmpty() ? ziel : ordner + '/' + ziel);
}

QString Ordner(const QString& teil)
{
    const qsizetype strich = teil.lastIndexOf('/');
    return strich < 0 ? QString() : teil.left(strich);
}

QString Beziehungsteil(const QString& teil)
{
    const QString ordner = Ordner(teil);
    return (ordner.isEmpty() ? QString() : ordner + '/') + "_rels/" + teil.section('/', -1) + ".rels";
}

std::optional<QString> Quellteil(const QString& beziehungsteil)
{
    const QString ordner = Ordner(beziehungsteil);
    if (ordner.section('/', -1).compare("_rels", Qt::CaseInsensitive) != 0 ||
        !beziehungsteil.endsWith(".rels", Qt::CaseInsensitive))
        return std::nullopt;
    // Takes off ".rels": "xl/_rels/workbook.xml.rels" leaves "workbook.xml" and becomes
    // "xl/workbook.xml"; "_rels/.rels" leaves nothing and gives the empty path of the package.
    const QString name = beziehungsteil.section('/', -1).chopped(5);
    const QString oben = Ordner(ordner);
    if (name.isEmpty())
        return oben;
    return oben.isEmpty() ? name : oben + '/' + name;
}

QString Beziehungskennung(const QXmlStreamAttributes& attribute)
{
    for (const QXmlStreamAttribute& a : attribute)
        if (a.name() == u"id" && a.namespaceUri().endsWith(u"relationships"))
            return a.value().toString();
    return {};
}
