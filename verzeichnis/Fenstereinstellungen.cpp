/*
 * Keeps the window's memory in the user's settings, with a pair of functions for each matter, one
 * reading and one writing. What belongs to a register is filed under a checksum of its header, so
 * another file with the same columns finds the same choice. The pairs share nothing but the key
 * names, which must therefore agree between reader and writer. Numbers of roles and of report
 * columns are part of those keys: reordering either enum would make stored choices mean other
 * things.
 */
#include "verzeichnis/Fenstereinstellungen.h"

#include "register/Ergebnisspalten.h"

#include <QCryptographicHash>
#include <QFileInfo>
#include <QHeaderView>
#include <QMainWindow>
#include <QSettings>
#include <QSplitter>

#include <algorithm>

namespace Fenstereinstellungen {

namespace {

// The one place that names the store; a reader and a writer opening different ones would never
// meet.
QSettings Einstellungen()
{
    return QSettings("QBW-Rechner", "QBW-Verzeichnis");
}

// A text or a number is written only where it changed: each write of the
// settings waits for the disk, and opening a register from the folder used
// last, with the widths used last, would wait for one that changes nothing.
void Aendern(QSettings& einstellungen, const QString& schluessel, const QVariant& wert)
{
    // Compared as text, since some settings formats give a stored number back as a string: "120"
    // and 120 count as equal. Validity is asked separately, or an empty text would look the same
    // as an entry not yet there.
    const QVariant bisher = einstellungen.value(schluessel);
    if (!bisher.isValid() || bisher.toString() != wert.toString())
        einstellungen.setValue(schluessel, wert);
}

// A column's name as a key: a slash in it would start a group.
QString Spaltenschluessel(const QString& name)
{
    // "Menge/Jahr" becomes "Menge%2FJahr". Encoding the UTF-8 bytes leaves plain ASCII, so
    // fromLatin1 loses nothing.
    return "Spaltenbreiten/" + QString::fromLatin1(name.toUtf8().toPercentEncoding());
}

// A header as a key under `gruppe`: its own columns' names, in order.
QString Kopfschluessel(const QString& gruppe, const std::vector<std::string>& kopf)
{
    // The views point into `kopf`, which outlives them here.
    const std::vector<std::string_view> namen(kopf.begin(), kopf.end());
    QCryptographicHash pruefsumme(QCryptographicHash::Sha1);
    for (const std::size_t i : Eigene_Spalten(namen)) {
        pruefsumme.addData(QByteArrayView(namen[i].data(), static_cast<qsizetype>(namen[i].size())));
        // The separator keeps the names apart: "ab", "c" and "a", "bc" would otherwise give the
        // same checksum. As the names go in one by one, the same columns in another order get
        // another key.
        pruefsumme.addData(QByteArrayView("\n"));
    }
    return gruppe + "/" + QString::fromLatin1(pruefsumme.result().toHex());
}

} // namespace

// On a first run both values are empty; restoring from them fails without effect, and the window
// keeps the layout it was built with.
void Fenster_Herstellen(QMainWindow& fenster, QSplitter& teilung)
{
    const QSettings einstellungen = Einstellungen();
    fenster.restoreGeometry(einstellungen.value("Fenster/Lage").toByteArray());
    teilung.restoreState(einstellungen.value("Fenster/Teilung").toByteArray());
}

void Fenster_Merken(const QMainWindow& fenster, const QSplitter& teilung)
{
    QSettings einstellungen = Einstellungen();
    einstellungen.setValue("Fenster/Lage", fenster.saveGeometry());
    einstellungen.setValue("Fenster/Teilung", teilung.saveState());
}

std::vector<std::optional<int>> Spaltenbreiten(const QStringList& namen)
{
    const QSettings einstellungen = Einstellungen();
    std::vector<std::optional<int>> breiten;
    breiten.reserve(static_cast<std::size_t>(namen.size()));
    for (const QString& name : namen) {
        // One result for each name, in the order asked, so the caller can match them by position;
        // a name without a stored width gives nothing, not 0.
        const QVariant breite = einstellungen.value(Spaltenschluessel(name));
        breiten.push_back(breite.isValid() ? std::optional<int>(breite.toInt()) : std::nullopt);
    }
    return breiten;
}

void Spaltenbreiten_Merken(const QStringList& namen, const std::vector<int>& breiten)
{
    // One settings object writes its file once, when it goes.
    QSettings einstellungen = Einstellungen();
    // The shorter list sets the limit along with the maximum: three names with two widths write
    // two entries.
    const std::size_t anzahl = std::min({static_cast<std::size_t>(namen.size()), breiten.size(), Spaltenbreiten_Max});
    for (std::size_t i = 0; i < anzahl; ++i)
        Aendern(einstellungen, Spaltenschluessel(namen[static_cast<qsizetype>(i)]), breiten[i]);
}

std::optional<Spaltenwahl> Spaltenwahl_Fuer(const std::vector<std::string>& kopf)
{
    QSettings einstellungen = Einstellungen();
    einstellungen.beginGroup(Kopfschluessel("Spaltenzuordnungen", kopf));
    // No keys means no choice was stored. A choice in which no role has a column also leaves none,
    // and reads back as nothing.
    if (einstellungen.childKeys().isEmpty())
        return std::nullopt;
    // Each role's column by its name and its place; an older choice knows
    // the name alone.
    Spaltenwahl wahl;
    for (const Rolle rolle : Alle_Rollen) {
        const QString schluessel = QString::number(static_cast<int>(rolle));
        const QVariant name = einstellungen.value(schluessel);
        if (!name.isValid())
            continue;
        Spaltenangabe angabe(name.toString().toStdString());
        bool zahl = false;
        // A missing place would convert to 0, the first column; `zahl` tells the two apart, and
        // the place then stays unset.
        if (const int stelle = einstellungen.value(schluessel + "_Stelle").toInt(&zahl); zahl && stelle >= 0)
            angabe.stelle = static_cast<std::size_t>(stelle);
        wahl[rolle] = angabe;
    }
    return wahl;
}

void Spaltenwahl_Merken(const std::vector<std::string>& kopf, const Spaltenwahl& wahl)
{
    QSettings einstellungen = Einstellungen();
    // Cleared first, or a role the user has since left without a column would keep its old one.
    // This must come before beginGroup, after which keys are taken relative to the group.
    einstellungen.remove(Kopfschluessel("Spaltenzuordnungen", kopf));
    einstellungen.beginGroup(Kopfschluessel("Spaltenzuordnungen", kopf));
    for (const Rolle rolle : Alle_Rollen) {
        const std::optional<Spaltenangabe>& angabe = wahl[rolle];
        if (!angabe)
            continue;
        const QString schluessel = QString::number(static_cast<int>(rolle));
        einstellungen.setValue(schluessel, QString::fromStdString(angabe->kopf));
        if (angabe->stelle)
            einstellungen.setValue(schluessel + "_Stelle", static_cast<int>(*angabe->stelle));
    }
}

std::optional<Kopfangaben> Berichtsangaben()
{
    QSettings einstellungen = Einstellungen();
    einstellungen.beginGroup("Bericht");
    // The presence of the key is what counts, not its text: a company left blank was still an
    // answer, and the question is not repeated.
    if (!einstellungen.contains("Betrieb"))
        return std::nullopt;
    return Kopfangaben{einstellungen.value("Betrieb").toString(), einstellungen.value("Arbeitsbereich").toString(),
                       einstellungen.value("Erstellt_von").toString()};
}

void Berichtsangaben_Merken(const Kopfangaben& angaben)
{
    QSettings einstellungen = Einstellungen();
    einstellungen.beginGroup("Bericht");
    einstellungen.setValue("Betrieb", angaben.betrieb);
    einstellungen.setValue("Arbeitsbereich", angaben.arbeitsbereich);
    einstellungen.setValue("Erstellt_von", angaben.ersteller);
}

Berichtsspalten Berichtsspalten_Fuer(const std::vector<std::string>& kopf)
{
    QSettings einstellungen = Einstellungen();
    einstellungen.beginGroup(Kopfschluessel("Berichtsspalten", kopf));
    // Nothing stored means the user chose nothing that differs from what the names give.
    if (einstellungen.childKeys().isEmpty())
        return Berichtsspalten_Finden(kopf);
    // Each kind's column by its name and its place; "" for none.
    Berichtsspalten spalten;
    for (const Berichtsspalte art : Alle_Berichtsspalten) {
        const QString schluessel = QString::number(static_cast<int>(art));
        const std::string name = einstellungen.value(schluessel).toString().toStdString();
        // The default of -1, also stored for no column, becomes the largest std::size_t and fails
        // the range check below.
        const auto stelle = static_cast<std::size_t>(einstellungen.value(schluessel + "_Stelle", -1).toLongLong());
        // The place tells columns of the same name apart, and the name guards against a place that
        // now holds another column. If either disagrees, the kind stays without a column.
        if (stelle < kopf.size() && kopf[stelle] == name)
            spalten[art] = stelle;
    }
    return spalten;
}

void Berichtsspalten_Merken(const std::vector<std::string>& kopf, const Berichtsspalten& spalten)
{
    QSettings einstellungen = Einstellungen();
    // What the names find needs no remembering, and follows them.
    einstellungen.remove(Kopfschluessel("Berichtsspalten", kopf));
    if (spalten == Berichtsspalten_Finden(kopf))
        return;
    einstellungen.beginGroup(Kopfschluessel("Berichtsspalten", kopf));
    // Kinds without a column are written too. Otherwise a choice of no columns at all would leave
    // the group empty, and Berichtsspalten_Fuer would go back to the names.
    for (const Berichtsspalte art : Alle_Berichtsspalten) {
        const QString schluessel = QString::number(static_cast<int>(art));
        const std::size_t spalte = spalten[art];
        einstellungen.setValue(schluessel, spalte < kopf.size() ? QString::fromStdString(kopf[spalte]) : QString());
        einstellungen.setValue(schluessel + "_Stelle", spalte < kopf.size() ? static_cast<qlonglong>(spalte) : -1);
    }
}

QString Ordner()
{
    const QString ordner = Einstellungen().value("Ordner").toString();
    // A folder deleted or on a drive no longer connected gives an empty text, not a path that
    // leads nowhere.
    return QFileInfo(ordner).isDir() ? ordner : QString();
}

// Takes the path of a file and keeps its folder: "/daten/liste.csv" stores "/daten". A relative
// path is made absolute, as the next run may start from another directory.
void Ordner_Merken(const QString& datei)
{
    QSettings einstellungen = Einstellungen();
    Aendern(einstellungen, "Ordner", QFileInfo(datei).absolutePath());
}

} // namespace Fenstereinstellungen
