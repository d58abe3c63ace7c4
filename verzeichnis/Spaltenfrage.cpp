/*
 * Decides which columns a register is read or rated with when its header alone does not settle it.
 * Nach_Fehlschlag serves a reading that failed, Gemerkte_Anwenden a table just read, and Erfragen
 * a table already shown. All three share the choices kept in Fenstereinstellungen under the
 * header, and the two that have a table rate it again through Neu_Zuordnen.
 */
#include "verzeichnis/Spaltenfrage.h"

#include "verzeichnis/Fenstereinstellungen.h"
#include "verzeichnis/Fremdtext.h"
#include "verzeichnis/Spaltenzuordnung.h"

#include <QFileInfo>

namespace Spaltenfrage {

namespace {

// The views point into `kopf` and hold only as long as it does.
std::vector<std::string_view> Namen(const std::vector<std::string>& kopf)
{
    return {kopf.begin(), kopf.end()};
}

} // namespace

QString Meldung(const Fehlschlag& fehlschlag)
{
    QString meldung = QString::fromStdString(fehlschlag.meldung);
    if (fehlschlag.art == Fehlerart::Fehlende_Spalte)
        meldung += QString(meldung.endsWith('.') ? " " : ". ") +
                   "Eine Spalte anderen Namens lässt sich mit „Bearbeiten → Spalten zuordnen …“ zuordnen.";
    return meldung;
}

std::optional<Spaltenwahl> Nach_Fehlschlag(QWidget* eltern, const Ladeergebnis& ergebnis, const Leseauftrag& auftrag)
{
    if (ergebnis.tabelle.Art() != Fehlerart::Fehlende_Spalte || ergebnis.kopfzeile.empty())
        return std::nullopt;
    std::optional<Spaltenwahl> gemerkt = Fenstereinstellungen::Spaltenwahl_Fuer(ergebnis.kopfzeile);
    // The choice this reading was already tried with would only fail again, so then the user is
    // asked instead.
    if (gemerkt && *gemerkt != auftrag.spalten)
        return gemerkt;
    // The message's first sentence says what is missing; the dialog shows
    // where to find it.
    const QString meldung = Fremdtext(ergebnis.tabelle.Meldung());
    // Only the text before the first ". " is kept; the full stop cut off with it is put back by
    // the next piece.
    const QString anlass = "„" + QFileInfo(auftrag.pfad).fileName() + "“: " + meldung.section(". ", 0, 0) +
                           ". Bitte angeben, welche Spalte was enthält.";
    std::optional<Spaltenwahl> wahl = Spaltenzuordnung::Erfragen(
        eltern, ergebnis.kopfzeile, Spalten_Vorschlagen(Namen(ergebnis.kopfzeile), auftrag.spalten), anlass);
    if (wahl)
        Fenstereinstellungen::Spaltenwahl_Merken(ergebnis.kopfzeile, *wahl);
    return wahl;
}

std::optional<Zuordnung> Gemerkte_Anwenden(Registertabelle& tabelle, const Dezimalentscheidung& bisher,
                                           const Leseauftrag& auftrag)
{
    const std::optional<Spaltenwahl> gemerkt = Fenstereinstellungen::Spaltenwahl_Fuer(tabelle.Kopf());
    if (!gemerkt)
        return std::nullopt;
    const Versuch<Spalten> spalten = Spalten_Finden(Namen(tabelle.Kopf()), *gemerkt);
    // The columns found are compared, not the choices: a choice that leads to the same columns
    // needs no new rating.
    if (!spalten || *spalten == tabelle.Spaltenzuordnung())
        return std::nullopt;
    const Versuch<Dezimalentscheidung> neu = Neu_Zuordnen(tabelle, *gemerkt, bisher, auftrag);
    // A failure is not reported here: the caller gets the same empty answer as where nothing was
    // remembered.
    return neu ? std::optional<Zuordnung>({*gemerkt, *neu}) : std::nullopt;
}

Versuch<std::optional<Zuordnung>> Erfragen(QWidget* eltern, Registertabelle& tabelle, const Dezimalentscheidung& bisher,
                                           const Leseauftrag& auftrag)
{
    const std::optional<Spaltenwahl> wahl =
        Spaltenzuordnung::Erfragen(eltern, tabelle.Kopf(), tabelle.Spaltenzuordnung());
    // Leaving the dialog is no failure: the result is valid and holds an empty optional, which
    // callers must tell from an error.
    if (!wahl)
        return std::optional<Zuordnung>();
    const Versuch<Dezimalentscheidung> neu = Neu_Zuordnen(tabelle, *wahl, bisher, auftrag);
    if (!neu)
        return neu.Grund();
    // Remembered only once the table has been rated with it, so that a choice that failed is not
    // applied to the next register with this header.
    Fenstereinstellungen::Spaltenwahl_Merken(tabelle.Kopf(), *wahl);
    return std::optional<Zuordnung>({*wahl, *neu});
}

} // namespace Spaltenfrage
