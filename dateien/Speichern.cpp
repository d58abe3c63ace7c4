/*
 * Lets a writing function fill a temporary file beside the target, then renames it into place or
 * throws it away. Both savers pass through Speichern, which turns a refused progress question into
 * `false`, and Sicher_Schreiben, which acts on the three outcomes of a Fuellen: failure, stopped,
 * complete. Since the target stays untouched until the rename, the workbook saver can still read
 * the old file there while the new one is being written.
 */
#include "dateien/Speichern.h"

#include "dateien/Csv_Registerschreiber.h"
#include "dateien/Datei.h"
#include "dateien/Format.h"

#include <QFileInfo>
#include <QSaveFile>
#include <QTemporaryFile>

#include <cerrno>
#include <cstdio>
#include <unistd.h>

namespace {

// Names the file without its folder. `grund` ends the sentence and gets its full stop here, so it
// comes without one.
Fehlschlag Nicht_Gespeichert(const QString& pfad, const std::string& grund)
{
    return Fehlschlag{Fehlerart::Schreiben, "Die Datei „" + QFileInfo(pfad).fileName().toStdString() +
                                                "“ konnte nicht gespeichert werden: " + grund + "."};
}

// What a new file gets: the old file's permissions where one is replaced,
// else read for all and write for the owner.
QFileDevice::Permissions Rechte(const QString& ziel)
{
    // Asked before the rename, while the old file's permissions can still be read. A new file gets
    // 0644 whatever the umask, which setPermissions does not heed.
    const QFileInfo alt(ziel);
    return alt.exists()
               ? alt.permissions()
               : QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ReadGroup | QFileDevice::ReadOther;
}

// QSaveFile writes beside the target under the target's name and six
// characters more; a name near the system's limit leaves no room for that.
bool Name_Zu_Lang_Fuer_Qsavefile(const QString& pfad)
{
    const QFileInfo ziel(pfad);
    // Limits count encoded bytes, not characters: an umlaut in UTF-8 takes two. pathconf gives -1
    // on failure or where there is no limit, and 255 stands in. With 255, a name of 248 bytes
    // still goes to QSaveFile (248 + 7 = 255), one of 249 does not.
    const long grenze = ::pathconf(QFile::encodeName(ziel.absolutePath()).constData(), _PC_NAME_MAX);
    return QFile::encodeName(ziel.fileName()).size() + 7 > (grenze > 0 ? grenze : 255);
}

// The new file under a short name beside the target, renamed over it when
// complete: what QSaveFile does, for a target whose name is too long for
// QSaveFile's.
Versuch<void> Kurz_Benannt_Schreiben(const QString& pfad, const Fuellen& fuellen)
{
    const QFileInfo info(pfad);
    // A link's target is what gets replaced; renaming over the link would put a plain file in its
    // place. The temporary file lies in the target's folder because rename does not work across
    // file systems.
    const QString ziel = info.isSymLink() ? info.symLinkTarget() : info.absoluteFilePath();
    QTemporaryFile datei(QFileInfo(ziel).absolutePath() + "/.qbw-XXXXXX");
    // Cleared right before the calls whose failure is reported, so that no older error's code is
    // left in it.
    errno = 0;
    if (!datei.open())
        return Nicht_Gespeichert(pfad, Geraetefehler(datei));
    // Until setAutoRemove(false) below, each return deletes the temporary file through its
    // destructor.
    const Versuch<bool> geschrieben = fuellen(datei);
    if (!geschrieben)
        return Nicht_Gespeichert(pfad, geschrieben.Meldung());
    if (!*geschrieben)
        return {};
    datei.setPermissions(Rechte(ziel));
    errno = 0;
    // The order matters: Qt's buffer goes to the system, the system's to the disk, and only then
    // does the name change. Renamed earlier, the target could be left incomplete by a crash.
    if (!datei.flush() || ::fsync(datei.handle()) != 0 ||
        ::rename(QFile::encodeName(datei.fileName()).constData(), QFile::encodeName(ziel).constData()) != 0)
        return Nicht_Gespeichert(pfad, Geraetefehler(datei));
    datei.setAutoRemove(false); // it is the target now
    return {};
}

// `schreiben` tells only success or failure, so a stop is noted on the way, in the progress
// function handed to it. A failure is looked at first and wins over a stop. The last answer
// counts: a writer must not ask again after a false.
template <class Schreiben_Mit_Fortschritt>
Versuch<void> Speichern(const QString& pfad, const Speicherfortschritt& weiter, Schreiben_Mit_Fortschritt schreiben)
{
    return Sicher_Schreiben(pfad, [&](QIODevice& datei) -> Versuch<bool> {
        bool abgebrochen = false;
        const Speicherfortschritt mitzaehlen = [&](double anteil) {
            abgebrochen = weiter && !weiter(anteil);
            return !abgebrochen;
        };
        if (const Versuch<void> geschrieben = schreiben(datei, mitzaehlen); !geschrieben)
            return geschrieben.Grund();
        return !abgebrochen;
    });
}

// The workbook a save writes over, as a workbook: no other kind of file.
Versuch<Mappenbestand> Vorhandene_Mappe(QFile& datei, const QString& pfad)
{
    const Versuch<Dateiformat> format = Format_Erkennen(datei, pfad);
    if (!format)
        return format.Grund();
    // Anything else at `pfad`, such as a CSV file, makes the save fail instead of being replaced.
    if (*format != Dateiformat::Arbeitsmappe)
        return Fehlschlag{Fehlerart::Format,
                          "„" + QFileInfo(pfad).fileName().toStdString() + "“ ist keine Excel-Arbeitsmappe"};
    return Mappenbestand::Lesen(datei);
}

} // namespace

Versuch<void> Sicher_Schreiben(const QString& pfad, const Fuellen& fuellen)
{
    if (Name_Zu_Lang_Fuer_Qsavefile(pfad))
        return Kurz_Benannt_Schreiben(pfad, fuellen);
    QSaveFile datei(pfad);
    errno = 0;
    if (!datei.open(QIODevice::WriteOnly))
        return Nicht_Gespeichert(pfad, Geraetefehler(datei));
    const Versuch<bool> geschrieben = fuellen(datei);
    // A stop returns success, like a finished save: a caller tells them apart only by what its own
    // progress function answered. Of a failure only the message is kept; its kind becomes
    // Fehlerart::Schreiben.
    if (!geschrieben || !*geschrieben) {
        datei.cancelWriting();
        return geschrieben ? Versuch<void>() : Nicht_Gespeichert(pfad, geschrieben.Meldung());
    }
    datei.setPermissions(Rechte(pfad));
    errno = 0;
    if (!datei.commit())
        return Nicht_Gespeichert(pfad, Geraetefehler(datei));
    return {};
}

Versuch<void> Als_Csv_Speichern(const Registertabelle& tabelle, const QString& pfad, char trenner,
                                Dezimalzeichen dezimal, const Speicherfortschritt& weiter)
{
    return Speichern(pfad, weiter, [&](QIODevice& datei, const Speicherfortschritt& mitzaehlen) -> Versuch<void> {
        Geraetesenke senke(datei);
        // The mark counts only as the file's very first bytes, so it goes out before the writer
        // gets the sink.
        if (Versuch<void> bom = senke.Schreiben("\xEF\xBB\xBF"); !bom)
            return bom;
        Csv_Registerschreiber schreiber(senke, trenner, dezimal, true);
        return tabelle.Schreiben(schreiber, mitzaehlen);
    });
}

Versuch<Mappenblaetter> Als_Xlsx_Speichern(const Registertabelle& tabelle, const QString& pfad, Dezimalzeichen dezimal,
                                           const Speicherfortschritt& weiter, const QString& gelesen_aus)
{
    Mappenblaetter blaetter;
    const Versuch<void> gespeichert =
        Speichern(pfad, weiter, [&](QIODevice& datei, const Speicherfortschritt& mitzaehlen) -> Versuch<void> {
            // The old file stays open while its parts are copied.
            std::unique_ptr<QFile> alt;
            Versuch<Mappenbestand> bestand = Mappenbestand::Neu();
            // A file that exists but cannot be opened or read ends the save; going on with the
            // new, empty stock would lose its other sheets.
            if (QFileInfo::exists(pfad)) {
                Versuch<std::unique_ptr<QFile>> geoeffnet = Zum_Lesen_Oeffnen(pfad, Dateiart::Datei);
                if (!geoeffnet)
                    return Fehlschlag{Fehlerart::Format, Nicht_Zu_Erhalten(geoeffnet.Meldung())};
                alt = std::move(*geoeffnet);
                bestand = Vorhandene_Mappe(*alt, pfad);
                if (!bestand)
                    return Fehlschlag{Fehlerart::Format, Nicht_Zu_Erhalten(bestand.Meldung())};
            }
            Versuch<Mappenblaetter> geschrieben =
                Arbeitsmappe_Schreiben(tabelle, *bestand, gelesen_aus, datei, dezimal, mitzaehlen);
            if (!geschrieben)
                return geschrieben.Grund();
            // Carried out by reference, since Speichern passes on only success or failure.
            blaetter = *geschrieben;
            return {};
        });
    if (!gespeichert)
        return gespeichert.Grund();
    return blaetter;
}
