#include "dateien/Speichern.h"

#include "dateien/Datei.h"

#include <QFileInfo>
#include <QSaveFile>

#include <cerrno>

namespace {

Fehlschlag Nicht_Gespeichert(const QString& pfad, const std::string& grund)
{
    return Fehlschlag{"Die Datei „" + QFileInfo(pfad).fileName().toStdString() +
                      "“ konnte nicht gespeichert werden: " + grund + "."};
}

// What a new file gets: the old file's permissions where one is replaced,
// else read for all and write for the owner.
void Rechte_Setzen(QSaveFile& datei, const QString& ziel)
{
    const QFileInfo alt(ziel);
    datei.setPermissions(alt.exists() ? alt.permissions()
                                      : QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ReadGroup |
                                            QFileDevice::ReadOther);
}

// Opens the new file, lets `schreiben` fill it and puts it in place.
template <class Schreiben>
Versuch<void> Speichern(const QString& pfad, const Speicherfortschritt& weiter, Schreiben schreiben)
{
    QSaveFile datei(pfad);
    errno = 0;
    if (!datei.open(QIODevice::WriteOnly))
        return Nicht_Gespeichert(pfad, Geraetefehler(datei));
    bool abgebrochen = false;
    const Speicherfortschritt mitzaehlen = [&](double anteil) {
        abgebrochen = weiter && !weiter(anteil);
        return !abgebrochen;
    };
    if (const Versuch<void> geschrieben = schreiben(datei, mitzaehlen); !geschrieben) {
        datei.cancelWriting();
        return Nicht_Gespeichert(pfad, geschrieben.Meldung());
    }
    if (abgebrochen) {
        datei.cancelWriting();
        return {};
    }
    Rechte_Setzen(datei, pfad);
    errno = 0;
    if (!datei.commit())
        return Nicht_Gespeichert(pfad, Geraetefehler(datei));
    return {};
}

} // namespace

Versuch<void> Als_Csv_Speichern(const Registertabelle& tabelle, const QString& pfad, char trenner,
                                Dezimalzeichen dezimal, const Speicherfortschritt& weiter)
{
    return Speichern(pfad, weiter, [&](QSaveFile& datei, const Speicherfortschritt& mitzaehlen) -> Versuch<void> {
        Geraetesenke senke(datei);
        if (Versuch<void> bom = senke.Schreiben("\xEF\xBB\xBF"); !bom)
            return bom;
        Registerschreiber schreiber(senke, trenner, dezimal, true);
        return tabelle.Schreiben(schreiber, mitzaehlen);
    });
}

Versuch<void> Als_Xlsx_Speichern(const Registertabelle& tabelle, const QString& pfad, Dezimalzeichen dezimal,
                                 const Speicherfortschritt& weiter)
{
    return Speichern(pfad, weiter, [&](QSaveFile& datei, const Speicherfortschritt& mitzaehlen) {
        return Arbeitsmappe_Schreiben(tabelle, datei, dezimal, mitzaehlen);
    });
}
