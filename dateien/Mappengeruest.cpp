/*
 * Fits the workbook part, its relationships and the content types to the worksheet a save writes.
 * All three functions follow one Mappenplan, which either replaces a sheet (ersetzt) or adds one,
 * and the relationship's identifier in it ties the sheet entry to its part. Each copies its XML
 * through Umschreiben, counts the depth of elements, and puts new elements in just before the end
 * of the element that holds them. They share no state, but their results belong together and must
 * come from the same plan.
 */
#include "dateien/Mappengeruest.h"

#include "dateien/Ooxml.h"
#include "dateien/Xmlkopie.h"

#include <QStringList>

namespace {

// The parts of a workbook from its names on, in the order the format gives
// them: the names go before the first of them that is there, the
// calculation's settings before the first after them.
const QStringList Ab_Namen = {
    "definedNames",  "calcPr",        "oleSize",        "customWorkbookViews", "pivotCaches", "smartTagPr",
    "smartTagTypes", "webPublishing", "fileRecoveryPr", "webPublishObjects",   "extLst"};

// A name Excel gives the old sheet's filter, print area or print titles.
bool Name_Des_Blatts(const QXmlStreamAttributes& a, int blatt)
{
    // The test for localSheetId is needed: a name for the whole workbook lacks it, and toInt would
    // then give 0 and match the first sheet.
    return a.value(QLatin1StringView("name")).startsWith(u"_xlnm.", Qt::CaseInsensitive) &&
           a.hasAttribute(QLatin1StringView("localSheetId")) &&
           a.value(QLatin1StringView("localSheetId")).toInt() == blatt;
}

// Sets an attribute whether or not it was there; it ends up last, and the others keep their order.
QXmlStreamAttributes Mit(const QXmlStreamAttributes& alt, const QString& name, const QString& wert)
{
    QXmlStreamAttributes neu;
    for (const QXmlStreamAttribute& a : alt)
        if (a.qualifiedName() != name)
            neu.append(a);
    neu.append(name, wert);
    return neu;
}

// `teil` as a relationship of a part in `ordner` names it.
QString Relativ(const QString& ordner, const QString& teil)
{
    // From "xl", the part xl/worksheets/sheet3.xml becomes "worksheets/sheet3.xml"; a part outside
    // the folder gets a leading slash and so counts from the package's root. The slash in the
    // comparison keeps "xl" from matching a folder such as "xlalt".
    return ordner.isEmpty() ? teil : (teil.startsWith(ordner + '/') ? teil.mid(ordner.size() + 1) : '/' + teil);
}

} // namespace

Versuch<QByteArray> Mappe_Umschreiben(const QByteArray& mappe, const Mappenplan& plan, const QString& filter)
{
    int tiefe = 0;
    QString praefix;
    QString r; // the prefix the workbook declares for the relationships, with its colon
    bool namen = false;
    // Formulas elsewhere may hold results worked out from the old content of a replaced sheet, so
    // the workbook is then set to recalculate on opening. For an added sheet this counts as done
    // from the start, and calcPr is copied unchanged.
    bool rechnung = !plan.ersetzt;
    const auto name = [&](QXmlStreamWriter& aus) {
        aus.writeStartElement(praefix + "definedName");
        aus.writeAttribute("name", "_xlnm._FilterDatabase");
        // The sheet's position counted from 0, not its sheetId.
        aus.writeAttribute("localSheetId", QString::number(plan.blatt));
        aus.writeAttribute("hidden", "1");
        // Within the quotes an apostrophe is doubled: a sheet called Kurs '24 is written as 'Kurs
        // ''24'! before the range.
        aus.writeCharacters("'" + QString(plan.name).replace("'", "''") + "'!" + filter);
        aus.writeEndElement();
        namen = true;
    };
    const auto berechnen = [&](QXmlStreamWriter& aus) {
        aus.writeEmptyElement(praefix + "calcPr");
        aus.writeAttribute("fullCalcOnLoad", "1");
        rechnung = true;
    };
    return Umschreiben(mappe, "die Arbeitsmappe", [&](QXmlStreamReader& xml, QXmlStreamWriter& aus) {
        if (xml.isStartElement()) {
            ++tiefe;
            if (tiefe == 1) {
                praefix = Praefix(xml.qualifiedName());
                // A namespace declared without a prefix is passed over, as it does not apply to
                // attributes, and the identifier of a sheet is one.
                for (const QXmlStreamNamespaceDeclaration& n : xml.namespaceDeclarations())
                    if (n.namespaceUri() == Ooxml::Beziehungen && !n.prefix().isEmpty())
                        r = n.prefix().toString() + ':';
            } else if (tiefe == 2) {
                // Gives -1 for what stands before the names, such as the sheets, 0 for
                // definedNames, 1 for calcPr and more for what follows. The first element above 0
                // shows that definedNames is missing, the first above 1 that calcPr is.
                const qsizetype stelle = Ab_Namen.indexOf(xml.name().toString());
                if (stelle > 0 && !namen) {
                    aus.writeStartElement(praefix + "definedNames");
                    name(aus);
                    aus.writeEndElement();
                }
                if (stelle > 1 && !rechnung)
                    berechnen(aus);
                // The settings that are there keep their other attributes. Names still lacking
                // have been written just above, as they must come before calcPr.
                if (stelle == 1 && !rechnung) {
                    Anfang_Kopieren(xml, Mit(xml.attributes(), "fullCalcOnLoad", "1"), aus);
                    rechnung = true;
                    return true;
                }
            } else if (tiefe == 3 && xml.name() == u"definedName" && Name_Des_Blatts(xml.attributes(), plan.blatt)) {
                // The old sheet's filter, print area and titles go, as they may not fit the new
                // content. Skipping also reads the element's end, so the depth is lowered by hand;
                // otherwise every later comparison of depth would be off by one.
                xml.skipCurrentElement();
                --tiefe;
                return true;
            }
            return false;
        }
        if (xml.isEndElement()) {
            --tiefe;
            // Added behind the last sheet, so the positions that localSheetId refers to stay right
            // for the others.
            if (tiefe == 1 && xml.name() == u"sheets" && !plan.ersetzt) {
                aus.writeEmptyElement(praefix + "sheet");
                aus.writeAttribute("name", plan.name);
                aus.writeAttribute("sheetId", QString::number(plan.nummer));
                // Where the root declares no prefix for relationships, the new element declares
                // one itself.
                if (r.isEmpty())
                    aus.writeAttribute("xmlns:r", Ooxml::Beziehungen);
                aus.writeAttribute((r.isEmpty() ? QString("r:") : r) + "id", plan.kennung);
            } else if (tiefe == 1 && xml.name() == u"definedNames") {
                name(aus);
            } else if (tiefe == 0) {
                // Reached with something still open where no element followed the sheets or the
                // names; the names go first, then calcPr.
                if (!namen) {
                    aus.writeStartElement(praefix + "definedNames");
                    name(aus);
                    aus.writeEndElement();
                }
                if (!rechnung)
                    berechnen(aus);
            }
        }
        return false;
    });
}

Versuch<QByteArray> Mappenbeziehungen_Umschreiben(const QByteArray& beziehungen, const QString& mappenteil,
                                                  const Mappenplan& plan)
{
    // Targets are written relative to the workbook part's folder.
    const QString ordner = Ordner(mappenteil);
    int tiefe = 0;
    QString praefix;
    const auto beziehung = [&](QXmlStreamWriter& aus, const QString& kennung, const char* typ, const QString& teil) {
        aus.writeEmptyElement(praefix + "Relationship");
        aus.writeAttribute("Id", kennung);
        aus.writeAttribute("Type", Ooxml::Beziehungen + "/" + typ);
        aus.writeAttribute("Target", Relativ(ordner, teil));
    };
    return Umschreiben(beziehungen, "ein Beziehungsteil", [&](QXmlStreamReader& xml, QXmlStreamWriter& aus) {
        if (xml.isStartElement()) {
            if (++tiefe == 1)
                praefix = Praefix(xml.qualifiedName());
            if (tiefe != 2 || xml.name() != u"Relationship")
                return false;
            const QString kennung = xml.attributes().value(QLatin1StringView("Id")).toString();
            // Checked before the replacement, so an identifier listed here is dropped in either
            // case.
            if (plan.weg_kennungen.contains(kennung)) {
                xml.skipCurrentElement();
                --tiefe;
                return true;
            }
            // Identifier and type stay and only the target changes, so the workbook's sheet entry
            // still leads to the new part.
            if (plan.ersetzt && kennung == plan.kennung) {
                Anfang_Kopieren(xml, Mit(xml.attributes(), "Target", Relativ(ordner, plan.teil)), aus);
                return true;
            }
            return false;
        }
        if (xml.isEndElement() && --tiefe == 0) {
            if (!plan.ersetzt)
                beziehung(aus, plan.kennung, "worksheet", plan.teil);
            // Set only where the styles part is new to the workbook; otherwise its relationship is
            // there already and has been copied.
            if (!plan.stilkennung.isEmpty())
                beziehung(aus, plan.stilkennung, "styles", plan.stilteil);
        }
        return false;
    });
}

Versuch<QByteArray> Inhaltstypen_Umschreiben(const QByteArray& typen, const Mappenplan& plan)
{
    const bool neue_stile = !plan.stilkennung.isEmpty();
    int tiefe = 0;
    QString praefix;
    const auto typ = [&](QXmlStreamWriter& aus, const QString& teil, const char* art) {
        aus.writeEmptyElement(praefix + "Override");
        aus.writeAttribute("PartName", '/' + teil);
        aus.writeAttribute("ContentType", Ooxml::Typanfang + "spreadsheetml." + art + "+xml");
    };
    return Umschreiben(typen, "die Inhaltstypen", [&](QXmlStreamReader& xml, QXmlStreamWriter& aus) {
        if (xml.isStartElement()) {
            if (++tiefe == 1)
                praefix = Praefix(xml.qualifiedName());
            if (tiefe != 2 || xml.name() != u"Override")
                return false;
            // Part names begin with a slash here but not in the plan, and are compared in lower
            // case; the names in plan.weg have to be given in that form.
            QString teil = xml.attributes().value(QLatin1StringView("PartName")).toString().toLower();
            if (teil.startsWith('/'))
                teil.remove(0, 1);
            // Entries for the parts being written are dropped too, because they are added anew at
            // the end: two entries for one part would make the package invalid. Default entries
            // are copied as they are.
            if (plan.weg.contains(teil) || teil == plan.teil.toLower() ||
                (neue_stile && teil == plan.stilteil.toLower())) {
                xml.skipCurrentElement();
                --tiefe;
                return true;
            }
            return false;
        }
        // The depth falls at each end element, as the second condition is evaluated whenever the
        // first holds; 0 is the end of the root.
        if (xml.isEndElement() && --tiefe == 0) {
            typ(aus, plan.teil, "worksheet");
            if (neue_stile)
                typ(aus, plan.stilteil, "styles");
        }
        return false;
    });
}
