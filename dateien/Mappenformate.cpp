/*
 * Finds the cell formats a register needs in a styles part, or adds them, in two passes over the
 * XML. Bestand_Lesen first turns the fonts, number formats and cell formats into comparable
 * strings; Waehlen looks the wanted ones up there and notes in a Zusatz what is lacking.
 * Formate_Einfuegen then copies the part and writes the additions behind the entries of each list,
 * or a whole list where the part has none. As fonts and cell formats are numbered by their
 * position, adding only at the end keeps the existing numbers valid.
 */
#include "dateien/Mappenformate.h"

#include "dateien/Ooxml.h"
#include "dateien/Xml.h"
#include "dateien/Xmlkopie.h"

#include <QStringList>

#include <algorithm>

namespace {

// The parts of a styles part in the order the format gives them.
const QStringList Reihenfolge = {"numFmts",    "fonts", "fills",       "borders", "cellStyleXfs", "cellXfs",
                                 "cellStyles", "dxfs",  "tableStyles", "colors",  "extLst"};
// Index into Listenname and into the arrays of Bestand. Listen is their length and also stands for
// "none of these lists". The order agrees with Reihenfolge, so lists written one after the other
// come out in the order the format asks for.
enum Liste { Zahlformate, Schriften, Zellformatliste, Listen };
const char* const Listenname[Listen] = {"numFmts", "fonts", "cellXfs"};

// Numbers below this one are kept by the format for built-in number formats.
constexpr int Erstes_Eigenes_Zahlformat = 164;
const QString Vier_Stellen_Code = "0.0000";

// An element in a form that compares: its name and attributes, sorted, and
// those of what it holds.
QString Form(const QString& name, const QXmlStreamAttributes& attribute)
{
    // A size of 11 gives "sz[val=11]", an element without attributes "b[]".
    QStringList teile;
    for (const QXmlStreamAttribute& a : attribute)
        teile << a.qualifiedName().toString() + "=" + a.value().toString();
    // The order of attributes means nothing in XML, and another program may have written them
    // differently.
    teile.sort();
    return name + "[" + teile.join(' ') + "]";
}

QXmlStreamAttributes Schriftwert(const char* name, const char* wert)
{
    QXmlStreamAttributes a;
    a.append(name, wert);
    return a;
}

// A font as Form gives it, from what it holds.
QString Schriftform(bool fett)
{
    // Bestand_Lesen joins a font's children in the order of the file, so this order has to be the
    // one Zusatz_Schreiben writes: else a font added by one save would not be found by the next
    // and would be added again. A font that also has a colour or a family does not match.
    return (fett ? Form("b", {}) : QString()) + Form("sz", Schriftwert("val", "11")) +
           Form("name", Schriftwert("val", "Calibri"));
}

// A zahlformat below 0 asks for the format "0.0000", which is not built in and whose number
// depends on the workbook.
struct Zellformatwunsch {
    int zahlformat;
    bool fett;
};
// One entry for each Zellformat, in the order of that enum: Zwei_Stellen takes the built-in format
// 2, Vier_Stellen the workbook's own, Datum the built-in 14. Only Fett asks for the bold font.
constexpr Zellformatwunsch Wuensche[Zellformate] = {{0, false}, {0, true}, {2, false}, {-1, false}, {14, false}};

// The same attributes are compared and written, so a cell format added once is found again at the
// next save. The two apply attributes are left out for number 0, which makes the result for 0 and
// 0 equal to the one cell format in Neue_Formate.
QXmlStreamAttributes Xf_Attribute(int zahlformat, int schrift)
{
    QXmlStreamAttributes a;
    a.append("numFmtId", QString::number(zahlformat));
    a.append("fontId", QString::number(schrift));
    a.append("fillId", "0");
    a.append("borderId", "0");
    a.append("xfId", "0");
    if (zahlformat != 0)
        a.append("applyNumberFormat", "1");
    if (schrift != 0)
        a.append("applyFont", "1");
    return a;
}

// What a styles part holds of what the formats need.
struct Bestand {
    // Tells a list that is there but empty, which is filled, from one that is missing and has to
    // be written whole.
    bool da[Listen] = {};
    // For fonts and cell formats, the place in the vector is the number other parts of the
    // workbook use.
    std::vector<QString> formen[Listen]; // each entry's Form
    // Starts at 163, so the first number given is 164 even where the part has no number formats of
    // its own.
    int hoechstes_zahlformat = Erstes_Eigenes_Zahlformat - 1;
    int vier_stellen = -1; // the number of the format "0.0000"
};

Versuch<Bestand> Bestand_Lesen(const QByteArray& stile)
{
    Bestand bestand;
    QXmlStreamReader xml(stile);
    int tiefe = 0;
    int liste = Listen;
    while (Naechstes_Token(xml)) {
        if (xml.isStartElement()) {
            ++tiefe;
            const QString name = xml.name().toString();
            if (tiefe == 2) {
                // A name that is not found gives the end of the array, which is Listen: "fonts"
                // gives 1, "fills" gives 3.
                liste = static_cast<int>(std::find(std::begin(Listenname), std::end(Listenname), name) -
                                         std::begin(Listenname));
                if (liste < Listen)
                    bestand.da[liste] = true;
            } else if (tiefe == 3 && liste < Listen) {
                // A font's form begins empty, as it is made of the font's children, which follow
                // one level deeper; the other entries are described by their own attributes.
                bestand.formen[liste].push_back(liste == Schriften ? QString() : Form(name, xml.attributes()));
                if (liste == Zahlformate) {
                    const int id = xml.attributes().value(QLatin1StringView("numFmtId")).toInt();
                    bestand.hoechstes_zahlformat = std::max(bestand.hoechstes_zahlformat, id);
                    // Where several entries have this code, the last one's number is used.
                    if (xml.attributes().value(QLatin1StringView("formatCode")) == Vier_Stellen_Code)
                        bestand.vier_stellen = id;
                }
            } else if (tiefe == 4 && liste == Schriften) {
                bestand.formen[liste].back() += Form(name, xml.attributes());
            } else if (tiefe == 4 && liste == Zellformatliste) {
                // An alignment or protection of its own: no format of ours.
                bestand.formen[liste].back() += "+";
            }
        } else if (xml.isEndElement()) {
            --tiefe;
        }
    }
    // A broken part also ends the loop, and a list read halfway would give wrong numbers.
    if (xml.hasError())
        return Fehlschlag{Fehlerart::Format, Xml_Fehler(xml, "die Formatvorlagen")};
    return bestand;
}

// What is added to each list.
struct Zusatz {
    // Each vector holds the entries in the order their numbers were given out, and they must be
    // written in that order.
    std::vector<QXmlStreamAttributes> zahlformate;
    std::vector<bool> schriften; // bold or not
    std::vector<QXmlStreamAttributes> zellformate;
};

// The number of what has `form` in `liste`, added where it is not there.
int Nummer(std::vector<QString>& liste, const QString& form, const std::function<void()>& hinzufuegen)
{
    // A new form joins the list at once, so the next wish finds it. With 5 fonts that do not
    // match, Normal adds font 5, Fett adds font 6, and Zwei_Stellen finds 5 again.
    const auto gefunden = std::find(liste.begin(), liste.end(), form);
    if (gefunden != liste.end())
        return static_cast<int>(gefunden - liste.begin());
    liste.push_back(form);
    hinzufuegen();
    return static_cast<int>(liste.size()) - 1;
}

// Each format's number in the styles part, found in `bestand` or added to
// it, and what is added.
Zusatz Waehlen(Bestand& bestand, std::array<int, Zellformate>& nummern)
{
    // For the part from Neue_Formate, the formats get the numbers 0 to 4: Normal is there already,
    // and one number format (164), one bold font (1) and four cell formats are added.
    Zusatz zusatz;
    for (int f = 0; f < Zellformate; ++f) {
        const auto [zahlformat_gewuenscht, fett] = Wuensche[f];
        int zahlformat = zahlformat_gewuenscht;
        if (zahlformat < 0) {
            if (bestand.vier_stellen < 0) {
                // One above the highest number in use, so that it cannot meet a format of the
                // workbook: after 170 comes 171.
                bestand.vier_stellen = ++bestand.hoechstes_zahlformat;
                QXmlStreamAttributes a;
                a.append("numFmtId", QString::number(bestand.vier_stellen));
                a.append("formatCode", Vier_Stellen_Code);
                bestand.formen[Zahlformate].push_back(Form("numFmt", a));
                zusatz.zahlformate.push_back(a);
            }
            zahlformat = bestand.vier_stellen;
        }
        // The capture gives fett a name of its own, since a structured binding cannot be captured
        // directly before C++20.
        const int schrift = Nummer(bestand.formen[Schriften], Schriftform(fett),
                                   [&zusatz, fett = fett] { zusatz.schriften.push_back(fett); });
        // A cell format refers to its number format and font by number, so both must be settled
        // first.
        const QXmlStreamAttributes xf = Xf_Attribute(zahlformat, schrift);
        nummern[f] = Nummer(bestand.formen[Zellformatliste], Form("xf", xf),
                            [&zusatz, &xf] { zusatz.zellformate.push_back(xf); });
    }
    return zusatz;
}

// Writes the entries alone, without the list around them, because they go either into a list being
// copied or into a new one. The prefix puts them into the namespace of the part's own elements.
void Zusatz_Schreiben(Liste liste, const Zusatz& zusatz, const QString& praefix, QXmlStreamWriter& aus)
{
    if (liste == Zahlformate) {
        for (const QXmlStreamAttributes& a : zusatz.zahlformate) {
            aus.writeEmptyElement(praefix + "numFmt");
            aus.writeAttributes(a);
        }
    } else if (liste == Schriften) {
        for (const bool fett : zusatz.schriften) {
            aus.writeStartElement(praefix + "font");
            if (fett)
                aus.writeEmptyElement(praefix + "b");
            aus.writeEmptyElement(praefix + "sz");
            aus.writeAttribute("val", "11");
            aus.writeEmptyElement(praefix + "name");
            aus.writeAttribute("val", "Calibri");
            aus.writeEndElement();
        }
    } else {
        for (const QXmlStreamAttributes& a : zusatz.zellformate) {
            aus.writeEmptyElement(praefix + "xf");
            aus.writeAttributes(a);
        }
    }
}

// Serves both for the count attribute and to tell whether a missing list is needed at all.
std::size_t Anzahl(Liste liste, const Zusatz& zusatz)
{
    return liste == Zahlformate ? zusatz.zahlformate.size()
                                : (liste == Schriften ? zusatz.schriften.size() : zusatz.zellformate.size());
}

} // namespace

// Its font and its cell format have exactly the forms that Normal asks for, so a new workbook uses
// them as they are. There is no numFmts list; Formate_Einfuegen puts one before the fonts.
QByteArray Neue_Formate()
{
    return QString(R"(<?xml version="1.0" encoding="UTF-8" standalone="yes"?>)"
                   R"(<styleSheet xmlns="%1"><fonts count="1"><font><sz val="11"/><name val="Calibri"/></font>)"
                   R"(</fonts><fills count="2"><fill><patternFill patternType="none"/></fill><fill>)"
                   R"(<patternFill patternType="gray125"/></fill></fills><borders count="1"><border><left/>)"
                   R"(<right/><top/><bottom/><diagonal/></border></borders><cellStyleXfs count="1"><xf )"
                   R"(numFmtId="0" fontId="0" fillId="0" borderId="0"/></cellStyleXfs><cellXfs count="1"><xf )"
                   R"(numFmtId="0" fontId="0" fillId="0" borderId="0" xfId="0"/></cellXfs><cellStyles )"
                   R"(count="1"><cellStyle name="Standard" xfId="0" builtinId="0"/></cellStyles></styleSheet>)")
        .arg(Ooxml::Haupt)
        .toUtf8();
}

Versuch<Formate> Formate_Einfuegen(const QByteArray& stile)
{
    Versuch<Bestand> gelesen = Bestand_Lesen(stile);
    if (!gelesen)
        return gelesen.Grund();
    Bestand& bestand = *gelesen;
    // Taken before Waehlen, which lengthens these same vectors; afterwards the additions would be
    // counted twice.
    const std::size_t vorher[Listen] = {bestand.formen[0].size(), bestand.formen[1].size(), bestand.formen[2].size()};

    Formate formate;
    const Zusatz zusatz = Waehlen(bestand, formate.nummern);

    QString praefix;
    int tiefe = 0;
    int liste = Listen;
    bool eingefuegt[Listen] = {};
    const auto liste_schreiben = [&](Liste l, QXmlStreamWriter& aus) {
        aus.writeStartElement(praefix + Listenname[l]);
        aus.writeAttribute("count", QString::number(Anzahl(l, zusatz)));
        Zusatz_Schreiben(l, zusatz, praefix, aus);
        aus.writeEndElement();
        eingefuegt[l] = true;
    };
    // A list the part lacks goes before the first part that follows it.
    const auto fehlende_vor = [&](qsizetype stelle, QXmlStreamWriter& aus) {
        // Called with a place in Reihenfolge, it writes the missing lists that belong before it.
        // At "fonts", place 1, a missing numFmts, place 0, is written, while a missing cellXfs,
        // place 5, waits. eingefuegt keeps a list from being written again at the next element.
        for (int l = 0; l < Listen; ++l)
            if (!bestand.da[l] && !eingefuegt[l] && Anzahl(static_cast<Liste>(l), zusatz) > 0 &&
                Reihenfolge.indexOf(Listenname[l]) < stelle)
                liste_schreiben(static_cast<Liste>(l), aus);
    };
    Versuch<QByteArray> teil =
        Umschreiben(stile, "die Formatvorlagen", [&](QXmlStreamReader& xml, QXmlStreamWriter& aus) {
            if (xml.isStartElement()) {
                ++tiefe;
                // A part may write its elements with a prefix, and those added must carry the same
                // one.
                if (tiefe == 1)
                    praefix = Praefix(xml.qualifiedName());
                if (tiefe != 2)
                    return false;
                const QString name = xml.name().toString();
                // An element unknown to Reihenfolge has no place and sets off nothing.
                if (const qsizetype stelle = Reihenfolge.indexOf(name); stelle >= 0)
                    fehlende_vor(stelle, aus);
                liste = static_cast<int>(std::find(std::begin(Listenname), std::end(Listenname), name) -
                                         std::begin(Listenname));
                if (liste == Listen)
                    return false;
                // The old count is dropped and a new one set, whether or not there was one. In a
                // new workbook, cellXfs gets 1 + 4 = 5.
                QXmlStreamAttributes a;
                for (const QXmlStreamAttribute& alt : xml.attributes())
                    if (alt.qualifiedName() != u"count")
                        a.append(alt);
                a.append("count", QString::number(vorher[liste] + Anzahl(static_cast<Liste>(liste), zusatz)));
                Anfang_Kopieren(xml, a, aus);
                return true;
            }
            if (xml.isEndElement()) {
                --tiefe;
                // The end of the list has been read but not yet copied, so the additions land
                // behind its last entry. An empty element is reported with an end too and is
                // filled in the same way. liste may be reset only after this.
                if (tiefe == 1 && liste < Listen)
                    Zusatz_Schreiben(static_cast<Liste>(liste), zusatz, praefix, aus);
                if (tiefe == 1)
                    liste = Listen;
                // Lists for which no later element came are written here, just before the root
                // closes.
                if (tiefe == 0)
                    fehlende_vor(Reihenfolge.size(), aus);
            }
            return false;
        });
    if (!teil)
        return teil.Grund();
    formate.teil = *teil;
    return formate;
}
