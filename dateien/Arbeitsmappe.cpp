/*
 * Opens an .xlsx workbook as a zip package and gives the rows of its worksheets as a stream. The
 * way leads from the package's relationships to the workbook part and its sheets, then through the
 * workbook's own relationships to the parts with the rows, the shared texts and the styles.
 * Blaetter_Oeffnen stops at the list of sheets; Oeffnen goes on to load texts and styles, which
 * Blatt hands to the Blattquelle it makes. Reading rows therefore needs a workbook from Oeffnen.
 */
#include "dateien/Arbeitsmappe.h"

#include "dateien/Beziehungen.h"
#include "dateien/Xml.h"

#include <QHash>
#include <QXmlStreamReader>

namespace {

// Reads a whole part with `lesen`, then checks it, unless `weiter` says the
// reading was stopped.
template <class Lesen>
Versuch<void> Teil_Lesen(Zippaket& paket, const QString& teil, Lesen lesen, const std::function<bool()>& weiter = {})
{
    if (!paket.Hat(teil))
        return Fehlschlag{Fehlerart::Format, std::string(Beschaedigt) + ": der Teil " + teil.toStdString() + " fehlt"};
    const std::unique_ptr<Teilstrom> strom = paket.Teil(teil);
    Versuch<void> gelesen = lesen(*strom);
    // Stopped midway, the part has not been read to its end, so the check of the whole is left out
    // and the reader's own result stands.
    if (weiter && !weiter())
        return gelesen;
    // A part inflated too far or damaged says so before its XML does.
    if (Versuch<void> geprueft = strom->Abschliessen(); !geprueft)
        return geprueft;
    return gelesen;
}

} // namespace

Blattquelle::Blattquelle(std::unique_ptr<Teilstrom> strom, const Gemeinsame_Texte& texte,
                         const std::vector<bool>& datumsstile, bool datum1904, Dezimalzeichen dezimal)
    : strom_(std::move(strom)), leser_(*strom_, texte, datumsstile, datum1904, dezimal)
{
}

// Rows go out as they are read, before the part as a whole is checked, so damage can surface after
// many good rows. At the end or after an XML error, an error of the part itself takes precedence.
Versuch<bool> Blattquelle::Naechste(Rohzeile& zeile)
{
    Versuch<bool> gelesen = leser_.Naechste(zeile);
    if (gelesen && *gelesen)
        return gelesen;
    // At the end, or where the XML broke off: the part itself may be why.
    if (Versuch<void> geprueft = strom_->Abschliessen(); !geprueft)
        return geprueft.Grund();
    return gelesen;
}

Versuch<std::unique_ptr<Arbeitsmappe>> Arbeitsmappe::Oeffnen(QIODevice& geraet, const std::function<bool()>& weiter)
{
    Versuch<std::unique_ptr<Arbeitsmappe>> mappe = Blaetter_Oeffnen(geraet);
    if (!mappe)
        return mappe;
    if (Versuch<void> gelesen = (*mappe)->Texte_Einlesen(weiter); !gelesen)
        return gelesen.Grund();
    return mappe;
}

Versuch<std::unique_ptr<Arbeitsmappe>> Arbeitsmappe::Blaetter_Oeffnen(QIODevice& geraet)
{
    Versuch<std::unique_ptr<Zippaket>> paket = Zippaket::Oeffnen(geraet);
    if (!paket)
        return paket.Grund();
    // The constructor is private, out of make_unique's reach.
    std::unique_ptr<Arbeitsmappe> mappe(new Arbeitsmappe);
    mappe->paket_ = std::move(*paket);
    if (Versuch<void> gelesen = mappe->Blaetter_Einlesen(); !gelesen)
        return gelesen.Grund();
    return mappe;
}

Versuch<void> Arbeitsmappe::Blaetter_Einlesen()
{
    Zippaket& paket = *paket_;

    // The package's relationships name the workbook part.
    QString mappe = "xl/workbook.xml";
    if (paket.Hat("_rels/.rels")) {
        QList<Beziehung> paketbeziehungen;
        Versuch<void> gelesen = Teil_Lesen(paket, "_rels/.rels", [&](QIODevice& g) -> Versuch<void> {
            Versuch<QList<Beziehung>> gelesen = Beziehungen_Lesen(g, {});
            if (!gelesen)
                return gelesen.Grund();
            paketbeziehungen = *gelesen;
            return {};
        });
        if (!gelesen)
            return gelesen;
        // Types are matched by their ending, as the strict and transitional forms of the format
        // put different namespaces before it. Without a match the usual name set above stays.
        for (const Beziehung& b : paketbeziehungen)
            if (b.typ.endsWith(u"/officeDocument"))
                mappe = b.ziel;
    }
    struct Blatteintrag {
        Blattinfo info;
        QString kennung; // relationship id
    };
    QList<Blatteintrag> eintraege;
    Versuch<void> gelesen = Teil_Lesen(paket, mappe, [&](QIODevice& g) -> Versuch<void> {
        QXmlStreamReader xml(&g);
        while (Naechstes_Token(xml)) {
            if (!xml.isStartElement())
                continue;
            const QXmlStreamAttributes a = xml.attributes();
            if (xml.name() == u"workbookPr") {
                const QStringView wert = a.value(QLatin1StringView("date1904"));
                datum1904_ = wert == u"1" || wert == u"true";
            } else if (xml.name() == u"sheet") {
                const QStringView zustand = a.value(QLatin1StringView("state"));
                // A sheet names its part only by a relationship id, so the id is kept until the
                // workbook's relationships are read below.
                eintraege.append(
                    {{a.value(QLatin1StringView("name")).toString(), zustand == u"hidden" || zustand == u"veryHidden"},
                     Beziehungskennung(a)});
            }
        }
        if (xml.hasError())
            return Fehlschlag{Fehlerart::Format, Xml_Fehler(xml, "die Arbeitsmappe")};
        return {};
    });
    if (!gelesen)
        return gelesen;

    QHash<QString, Beziehung> beziehungen;
    if (!(gelesen = Teil_Lesen(paket, Beziehungsteil(mappe), [&](QIODevice& g) -> Versuch<void> {
              Versuch<QList<Beziehung>> gelesen = Beziehungen_Lesen(g, mappe);
              if (!gelesen)
                  return gelesen.Grund();
              for (const Beziehung& b : *gelesen)
                  beziehungen.insert(b.kennung, b);
              return {};
          })))
        return gelesen;

    for (const Blatteintrag& eintrag : eintraege) {
        // An id without a relationship yields an empty one, which fails the test just as a chart
        // sheet does; neither is listed.
        const Beziehung b = beziehungen.value(eintrag.kennung);
        if (b.typ.endsWith(u"/worksheet")) {
            // Both lists must grow together, since Blatt takes a sheet's index to find its part. A
            // workbook with worksheet, chart sheet, worksheet gives the indices 0 and 1.
            blaetter_.append(eintrag.info);
            blatteile_.append(b.ziel);
        }
    }
    if (blaetter_.isEmpty())
        return Fehlschlag{Fehlerart::Format, "Die Arbeitsmappe enthält kein Tabellenblatt"};
    // Texts and styles are optional: without them the part names stay empty and Texte_Einlesen
    // passes over them.
    for (const Beziehung& b : beziehungen) {
        if (b.typ.endsWith(u"/sharedStrings"))
            texteteil_ = b.ziel;
        else if (b.typ.endsWith(u"/styles"))
            stileteil_ = b.ziel;
    }
    return {};
}

Versuch<void> Arbeitsmappe::Texte_Einlesen(const std::function<bool()>& weiter)
{
    // weiter goes in twice: to the reader of the texts, and to Teil_Lesen, which skips its check
    // after a stop. The styles are read without it.
    if (!texteteil_.isEmpty())
        if (Versuch<void> gelesen = Teil_Lesen(
                *paket_, texteteil_, [&](QIODevice& g) { return Gemeinsame_Texte_Lesen(g, texte_, weiter); }, weiter);
            !gelesen)
            return gelesen;
    if (!stileteil_.isEmpty())
        return Teil_Lesen(*paket_, stileteil_, [&](QIODevice& g) { return Datumsstile_Lesen(g, datumsstile_); });
    return {};
}

std::unique_ptr<Blattquelle> Arbeitsmappe::Blatt(int index, Dezimalzeichen dezimal)
{
    // For an index outside the list, value() gives an empty part name instead of reading out of
    // bounds.
    return std::make_unique<Blattquelle>(paket_->Teil(blatteile_.value(index)), texte_, datumsstile_, datum1904_,
                                         dezimal);
}

std::uint64_t Arbeitsmappe::Angegebene_Blattgroesse(int index) const
{
    return paket_->Angegebene_Groesse(blatteile_.value(index));
}
