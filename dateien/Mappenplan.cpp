/*
 * Decides, before anything is written, where a register goes in a workbook and which old parts go.
 * Planen picks the sheet to replace or adds one, finds names, numbers and relationship ids not yet
 * in use, then walks the relationships twice to learn what only the replaced sheet needed.
 * Blaetter_Danach turns the finished plan into the list of worksheets as they will stand; it needs
 * the same workbook the plan was made from, since the plan holds a place in its sheet list.
 */
#include "dateien/Mappenplan.h"

#include <QQueue>

namespace {

// In lower case, so whoever looks a part up in the set must lower its name too.
QSet<QString> Namen(const QStringList& teile)
{
    QSet<QString> namen;
    for (const QString& teil : teile)
        namen.insert(teil.toLower());
    return namen;
}

// A name no sheet has, case aside, as Excel compares them.
QString Freier_Name(const QList<Mappenblatt>& blaetter)
{
    const auto vergeben = [&blaetter](const QString& name) {
        return std::any_of(blaetter.begin(), blaetter.end(),
                           [&name](const Mappenblatt& b) { return b.name.compare(name, Qt::CaseInsensitive) == 0; });
    };
    // Where the name is taken, "Verzeichnis (2)" is tried, then "Verzeichnis (3)". Planen gets
    // past the plain name only where a sheet that is no worksheet has it, since a worksheet of
    // that name would be replaced.
    QString name = Verzeichnisblatt;
    for (int n = 2; vergeben(name); ++n)
        name = QString("%1 (%2)").arg(Verzeichnisblatt).arg(n);
    return name;
}

// "stamm1.xml", "stamm2.xml" …: the first no part of the package has.
QString Freier_Teil(const QSet<QString>& teile, const QString& stamm, bool ohne_nummer)
{
    if (ohne_nummer && !teile.contains((stamm + ".xml").toLower()))
        return stamm + ".xml";
    for (int n = 1;; ++n)
        if (QString teil = stamm + QString::number(n) + ".xml"; !teile.contains(teil.toLower()))
            return teil;
}

// With rId1 and rId3 in use this gives rId2. `schon_vergeben` keeps apart two ids handed out in
// one plan; left empty it blocks nothing, as each id tried begins with "rId".
QString Freie_Kennung(const QList<Beziehung>& beziehungen, const QString& schon_vergeben)
{
    QSet<QString> vergeben{schon_vergeben};
    for (const Beziehung& b : beziehungen)
        vergeben.insert(b.kennung);
    for (int n = 1;; ++n)
        if (QString kennung = "rId" + QString::number(n); !vergeben.contains(kennung))
            return kennung;
}

// The parts the package's relationships lead to, but for the workbook's
// relationships `ausser`.
QSet<QString> Erreichbar(const Mappenbestand& bestand, const QSet<QString>& ausser)
{
    const QString mappe = bestand.Mappenteil().toLower();
    QSet<QString> erreicht;
    QQueue<QString> offen{{QString()}};
    while (!offen.isEmpty()) {
        const QString teil = offen.dequeue();
        for (const Beziehung& b : bestand.Beziehungen_Von(teil)) {
            // An id is unique only within one part's relationships, so `ausser` must count for the
            // workbook's own and not for an equal id elsewhere.
            if (b.extern_ || (teil == mappe && ausser.contains(b.kennung)))
                continue;
            // Noted before it is queued, so parts that lead to each other do not keep the walk
            // going for ever.
            if (const QString ziel = b.ziel.toLower(); !erreicht.contains(ziel)) {
                erreicht.insert(ziel);
                offen.enqueue(ziel);
            }
        }
    }
    return erreicht;
}

} // namespace

// Two passes, so that the sheet read from wins even over an earlier one named Verzeichnisblatt.
// The result is a place in the list given, which in Planen holds worksheets only.
int Ersetztes_Blatt(const QList<Blattinfo>& blaetter, const QString& gelesen_aus)
{
    for (int i = 0; i < blaetter.size(); ++i)
        if (!gelesen_aus.isEmpty() && blaetter[i].name == gelesen_aus)
            return i;
    for (int i = 0; i < blaetter.size(); ++i)
        if (blaetter[i].name.compare(Verzeichnisblatt, Qt::CaseInsensitive) == 0)
            return i;
    return -1;
}

Mappenplan Planen(const Mappenbestand& bestand, const QString& gelesen_aus)
{
    const QList<Mappenblatt>& blaetter = bestand.Blaetter();
    const QList<Beziehung> beziehungen = bestand.Beziehungen_Von(bestand.Mappenteil());
    QList<Blattinfo> tabellenblaetter;
    // Leads from a worksheet's place back to its place among all sheets: with one other sheet in
    // front, worksheet 0 is sheet 1.
    QList<int> stellen;
    long long hoechste_nummer = 0;
    for (int i = 0; i < blaetter.size(); ++i) {
        hoechste_nummer = std::max(hoechste_nummer, blaetter[i].nummer);
        if (blaetter[i].tabellenblatt) {
            tabellenblaetter.append({blaetter[i].name, blaetter[i].ausgeblendet});
            stellen.append(i);
        }
    }

    Mappenplan plan;
    if (const int ersetzt = Ersetztes_Blatt(tabellenblaetter, gelesen_aus); ersetzt >= 0) {
        const Mappenblatt& alt = blaetter[stellen[ersetzt]];
        plan.blatt = stellen[ersetzt];
        plan.ersetzt = true;
        plan.name = alt.name;
        plan.nummer = alt.nummer;
        plan.kennung = alt.kennung;
    } else {
        plan.blatt = static_cast<int>(blaetter.size());
        plan.name = Freier_Name(blaetter);
        // Sheets numbered 1 and 5 give 6; the numbers of sheets that are no worksheets count as
        // well.
        plan.nummer = hoechste_nummer + 1;
        plan.kennung = Freie_Kennung(beziehungen, {});
    }
    const QSet<QString> teile = Namen(bestand.Teile());
    const QString ordner = Ordner(bestand.Mappenteil());
    const QString vorne = ordner.isEmpty() ? QString() : ordner + '/';
    // The replaced sheet's part still counts as taken, so the new part never shares a name with
    // one in `weg`.
    plan.teil = Freier_Teil(teile, vorne + "worksheets/sheet", false);
    plan.gewaehlt = plan.blatt == bestand.Aktives_Blatt();
    plan.stilteil = bestand.Stilteil();
    if (plan.stilteil.isEmpty()) {
        plan.stilteil = Freier_Teil(teile, vorne + "styles", true);
        // An added sheet's id is not among the workbook's relationships yet; without passing it,
        // both new relationships would get the same one.
        plan.stilkennung = Freie_Kennung(beziehungen, plan.kennung);
    }

    // Excel rebuilds the chain of its calculation where there is none; an
    // old one would name cells of the sheet replaced.
    for (const Beziehung& b : beziehungen)
        if (b.typ.endsWith(u"/calcChain"))
            plan.weg_kennungen.insert(b.kennung);
    // The replaced sheet's relationship is cut for the walk only and stays out of weg_kennungen,
    // because the plan keeps its id for the new part.
    QSet<QString> ausser = plan.weg_kennungen;
    if (plan.ersetzt)
        ausser.insert(plan.kennung);
    // What the old sheet alone led to (its comments, drawings, tables) goes
    // with it, and the relationships of what goes; parts that nothing led
    // to before stay as they were.
    plan.weg = Erreichbar(bestand, {}) - Erreichbar(bestand, ausser);
    // Relationships parts are not themselves the target of a relationship, so the walk misses
    // them; each goes with the part it belongs to.
    for (const QString& teil : bestand.Teile())
        if (const std::optional<QString> quelle = Quellteil(teil); quelle && plan.weg.contains(quelle->toLower()))
            plan.weg.insert(teil.toLower());
    return plan;
}

Mappenblaetter Blaetter_Danach(const Mappenbestand& bestand, const Mappenplan& plan)
{
    Mappenblaetter danach;
    for (int i = 0; i < bestand.Blaetter().size(); ++i) {
        const Mappenblatt& blatt = bestand.Blaetter()[i];
        // The worksheets appended so far are the register's place among worksheets. An added
        // register's place lies past the last sheet, so it is not met here but set below.
        if (i == plan.blatt)
            danach.verzeichnis = static_cast<int>(danach.blaetter.size());
        if (blatt.tabellenblatt)
            danach.blaetter.append({blatt.name, blatt.ausgeblendet});
    }
    if (!plan.ersetzt) {
        danach.verzeichnis = static_cast<int>(danach.blaetter.size());
        danach.blaetter.append({plan.name, false});
    }
    return danach;
}
