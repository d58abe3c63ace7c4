/*
 * Gathers what a save must know of an existing workbook, or builds the same for an empty one.
 * Lesen opens the package and Neu puts ready-made parts into gelesen_; both then run Einlesen,
 * which reads the content types, the relationships, the styles and last the workbook with its
 * sheets. The relationships have to come before the latter two, because they say where those parts
 * lie. Ganz keeps each part it reads in gelesen_ under its name in lower case, where Gelesen finds
 * it later.
 */
#include "dateien/Mappenbestand.h"

#include "dateien/Mappenformate.h"
#include "dateien/Ooxml.h"
#include "dateien/Xml.h"

#include <QBuffer>
#include <QXmlStreamReader>

namespace {

// The parts read whole say what a workbook holds: megabytes at most.
constexpr qint64 Max_Kleiner_Teil = qint64{64} << 20;

QByteArray Neue_Inhaltstypen()
{
    return QString(R"(<?xml version="1.0" encoding="UTF-8" standalone="yes"?>)"
                   R"(<Types xmlns="%1"><Default Extension="rels" ContentType="application/)"
                   R"(vnd.openxmlformats-package.relationships+xml"/><Default Extension="xml" )"
                   R"(ContentType="application/xml"/><Override PartName="/xl/workbook.xml" )"
                   R"(ContentType="%2spreadsheetml.sheet.main+xml"/><Override PartName="/xl/styles.xml" )"
                   R"(ContentType="%2spreadsheetml.styles+xml"/></Types>)")
        .arg(Ooxml::Inhaltstypen, Ooxml::Typanfang)
        .toUtf8();
}

// The type ends in a slash and typ, which is how Einlesen recognises "/officeDocument" and
// "/styles". The target is relative to the folder of the part the relationships are of:
// "styles.xml" of xl/workbook.xml means xl/styles.xml.
QByteArray Neue_Beziehungen(const char* typ, const char* ziel)
{
    return QString(R"(<?xml version="1.0" encoding="UTF-8" standalone="yes"?>)"
                   R"(<Relationships xmlns="%1"><Relationship Id="rId1" Type="%2/%3" Target="%4"/></Relationships>)")
        .arg(Ooxml::Paketbeziehungen, Ooxml::Beziehungen, typ, ziel)
        .toUtf8();
}

// The empty sheets element is needed: Mappe_Umschreiben adds a new sheet where that element ends.
QByteArray Neue_Mappe()
{
    return QString(R"(<?xml version="1.0" encoding="UTF-8" standalone="yes"?>)"
                   R"(<workbook xmlns="%1" xmlns:r="%2"><sheets/></workbook>)")
        .arg(Ooxml::Haupt, Ooxml::Beziehungen)
        .toUtf8();
}

} // namespace

Mappenbestand Mappenbestand::Neu()
{
    Mappenbestand bestand;
    const std::pair<QString, QByteArray> teile[] = {
        {"[Content_Types].xml", Neue_Inhaltstypen()},
        {"_rels/.rels", Neue_Beziehungen("officeDocument", "xl/workbook.xml")},
        {"xl/workbook.xml", Neue_Mappe()},
        {"xl/_rels/workbook.xml.rels", Neue_Beziehungen("styles", "styles.xml")},
        {"xl/styles.xml", Neue_Formate()}};
    for (const auto& [name, inhalt] : teile) {
        bestand.teile_.append(name);
        // With the content already under its key, Ganz returns it and does not look for a package,
        // which a new workbook does not have.
        bestand.gelesen_.insert(name.toLower(), inhalt);
    }
    // What every workbook holds, as this program writes it, reads.
    [[maybe_unused]] const Versuch<void> gelesen = bestand.Einlesen();
    Q_ASSERT(gelesen);
    return bestand;
}

Versuch<Mappenbestand> Mappenbestand::Lesen(QIODevice& geraet)
{
    Versuch<std::unique_ptr<Zippaket>> paket = Zippaket::Oeffnen(geraet);
    if (!paket)
        return paket.Grund();
    Mappenbestand bestand;
    bestand.paket_ = std::move(*paket);
    bestand.teile_ = bestand.paket_->Teile();
    // Einlesen walks teile_ and reads through paket_, so both must be set before it runs.
    if (Versuch<void> gelesen = bestand.Einlesen(); !gelesen)
        return gelesen.Grund();
    return bestand;
}

std::optional<QByteArray> Mappenbestand::Gelesen(const QString& teil) const
{
    // Part names in a package compare without regard to case, so the spelling in a relationship
    // may differ from the one in the package.
    const auto gefunden = gelesen_.constFind(teil.toLower());
    return gefunden == gelesen_.cend() ? std::nullopt : std::optional(*gefunden);
}

std::unique_ptr<Teilstrom> Mappenbestand::Strom(const QString& teil) const
{
    // Only for a workbook that was read: one from Neu has no package, and its parts are held whole
    // in gelesen_.
    return paket_->Teil(teil);
}

std::uint64_t Mappenbestand::Angegebene_Groesse(const QString& teil) const
{
    // A part held whole answers with its real length; only for the others is the package's own
    // figure used.
    const std::optional<QByteArray> gelesen = Gelesen(teil);
    return gelesen ? static_cast<std::uint64_t>(gelesen->size()) : paket_->Angegebene_Groesse(teil);
}

QList<Beziehung> Mappenbestand::Beziehungen_Von(const QString& teil) const
{
    // A part without relationships gives an empty list, the same as one whose relationship part
    // lists none; Einlesen uses contains where the difference matters.
    return beziehungen_.value(teil.toLower());
}

Versuch<QByteArray> Mappenbestand::Ganz(const QString& teil)
{
    if (std::optional<QByteArray> gelesen = Gelesen(teil))
        return *gelesen;
    // In a new workbook, what is not held does not exist.
    if (!paket_)
        return Fehlschlag{Fehlerart::Format, std::string(Beschaedigt) + ": der Teil " + teil.toStdString() + " fehlt"};
    Versuch<QByteArray> inhalt = paket_->Ganz_Lesen(teil, Max_Kleiner_Teil);
    if (!inhalt)
        return inhalt.Grund();
    // Kept only after it was read without failure, so that a second call for the part reads
    // nothing again.
    gelesen_.insert(teil.toLower(), *inhalt);
    return inhalt;
}

Versuch<void> Mappenbestand::Einlesen()
{
    if (Versuch<QByteArray> typen = Ganz("[Content_Types].xml"); !typen)
        return typen.Grund();
    // Every part's relationships: what a part replaced alone needed is
    // found by them.
    for (const QString& teil : teile_) {
        // None for a part that holds no relationships; for the package's own relationships the
        // source is the empty name, under which they are looked up below.
        const std::optional<QString> quelle = Quellteil(teil);
        if (!quelle)
            continue;
        Versuch<QByteArray> inhalt = Ganz(teil);
        if (!inhalt)
            return inhalt.Grund();
        QBuffer puffer;
        puffer.setData(*inhalt);
        puffer.open(QIODevice::ReadOnly);
        Versuch<QList<Beziehung>> beziehungen = Beziehungen_Lesen(puffer, *quelle);
        if (!beziehungen)
            return beziehungen.Grund();
        beziehungen_.insert(quelle->toLower(), *beziehungen);
    }
    // The usual place holds unless the package's relationships name another. Only the end of the
    // type is compared, so a "Strict Open XML" workbook is found as well and gets its own message
    // in Mappe_Einlesen.
    mappenteil_ = "xl/workbook.xml";
    for (const Beziehung& b : Beziehungen_Von({}))
        if (b.typ.endsWith(u"/officeDocument"))
            mappenteil_ = b.ziel;
    // A relationship part that is there but empty passes; only a missing one fails, since a save
    // has to rewrite it.
    if (!beziehungen_.contains(mappenteil_.toLower()))
        return Fehlschlag{Fehlerart::Format, std::string(Beschaedigt) + ": der Teil " +
                                                 Beziehungsteil(mappenteil_).toStdString() + " fehlt"};
    for (const Beziehung& b : Beziehungen_Von(mappenteil_))
        if (b.typ.endsWith(u"/styles"))
            stilteil_ = b.ziel;
    // A workbook without styles is accepted, and stilteil_ then stays empty.
    if (!stilteil_.isEmpty())
        if (Versuch<QByteArray> stile = Ganz(stilteil_); !stile)
            return stile.Grund();
    return Mappe_Einlesen();
}

Versuch<void> Mappenbestand::Mappe_Einlesen()
{
    Versuch<QByteArray> mappe = Ganz(mappenteil_);
    if (!mappe)
        return mappe.Grund();
    QHash<QString, QString> typen; // of the workbook's relationships
    // A sheet names only its relationship; whether it is a worksheet or a chart sheet is told by
    // that relationship's type.
    for (const Beziehung& b : Beziehungen_Von(mappenteil_))
        typen.insert(b.kennung, b.typ);
    QXmlStreamReader xml(*mappe);
    bool erste_ansicht = true;
    while (Naechstes_Token(xml)) {
        if (!xml.isStartElement())
            continue;
        const QXmlStreamAttributes a = xml.attributes();
        if (xml.name() == u"workbook" && xml.namespaceUri() != Ooxml::Haupt) {
            return Fehlschlag{Fehlerart::Format,
                              "die Arbeitsmappe ist im Format „Strict Open XML“ gespeichert, in das dieses Programm "
                              "nicht schreibt"};
        } else if (xml.name() == u"workbookView" && std::exchange(erste_ansicht, false)) {
            // Only the first view counts. Where activeTab is missing, toInt gives 0, the first
            // sheet.
            aktiv_ = a.value(QLatin1StringView("activeTab")).toInt();
        } else if (xml.name() == u"sheet") {
            const QStringView zustand = a.value(QLatin1StringView("state"));
            // A sheet whose relationship is unknown gets an empty type and so does not count as a
            // worksheet, but it stays in the list, so that the positions of the others hold.
            const QString kennung = Beziehungskennung(a);
            blaetter_.append({a.value(QLatin1StringView("name")).toString(), kennung,
                              a.value(QLatin1StringView("sheetId")).toLongLong(),
                              zustand == u"hidden" || zustand == u"veryHidden",
                              typen.value(kennung).endsWith(u"/worksheet")});
        }
    }
    // The loop also ends where the XML breaks off, so the sheets gathered so far count only after
    // this check.
    if (xml.hasError())
        return Fehlschlag{Fehlerart::Format, Xml_Fehler(xml, "die Arbeitsmappe")};
    return {};
}

std::string Nicht_Zu_Erhalten(std::string grund)
{
    // The reason is put in brackets in the middle of a sentence, so its full stop goes: "… fehlt."
    // becomes "(… fehlt); sie bleibt, wie sie ist".
    if (grund.ends_with('.'))
        grund.pop_back();
    return "die Datei gibt es schon, und sie lässt sich nicht ganz lesen, so dass ihre Tabellenblätter nicht "
           "erhalten blieben (" +
           grund + "); sie bleibt, wie sie ist. Bitte unter einem anderen Namen speichern";
}
