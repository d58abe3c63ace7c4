#include "dateien/Speichern.h"

#include "dateien/Xlsx.h"
#include "regional/Systemfehler.h"

#include <QDir>
#include <QFileInfo>
#include <QProcess>
#include <QSaveFile>
#include <QTemporaryFile>

#include <cerrno>
#include <cmath>
#include <cstdio>

namespace {

QString Nicht_Gespeichert(const QString& pfad, int fehlernummer)
{
    QString meldung = "Die Datei „" + QFileInfo(pfad).fileName() + "“ konnte nicht gespeichert werden";
    if (fehlernummer != 0)
        meldung += ": " + QString::fromStdString(Systemfehler(fehlernummer));
    return meldung + ".";
}

class Speichersenke_Qt : public Senke {
public:
    explicit Speichersenke_Qt(QSaveFile& datei) : datei_(datei) {}
    bool Schreiben(std::string_view bytes) override
    {
        const qint64 n = datei_.write(bytes.data(), static_cast<qint64>(bytes.size()));
        if (n != static_cast<qint64>(bytes.size()))
            fehlernummer_ = errno;
        return n == static_cast<qint64>(bytes.size());
    }
    int fehlernummer_ = 0;

private:
    QSaveFile& datei_;
};

// qbw-xlsx: beside the program (the build), or in its libexec folder.
QString Xlsx_Schreiber()
{
    const QString hier = QFileInfo("/proc/self/exe").canonicalPath();
    for (const QString& pfad : {hier + "/qbw-xlsx", hier + "/../libexec/qbw-rechner/qbw-xlsx"})
        if (QFileInfo(pfad).isExecutable())
            return QFileInfo(pfad).canonicalFilePath();
    return {};
}

// Bytes into the standard input of a process, waiting while it catches up.
class Prozesssenke : public Senke {
public:
    explicit Prozesssenke(QProcess& prozess) : prozess_(prozess) {}
    bool Schreiben(std::string_view bytes) override
    {
        if (prozess_.write(bytes.data(), static_cast<qint64>(bytes.size())) != static_cast<qint64>(bytes.size()))
            return false;
        while (prozess_.bytesToWrite() > (1 << 20))
            if (!prozess_.waitForBytesWritten(-1))
                return false;
        return true;
    }

private:
    QProcess& prozess_;
};

// What a new file gets: the old file's permissions where one is replaced,
// else read for all and write for the owner.
void Rechte_Uebernehmen(const QString& neu, const QString& ziel)
{
    const QFileInfo alt(ziel);
    QFile::setPermissions(neu, alt.exists() ? alt.permissions()
                                            : QFileDevice::ReadOwner | QFileDevice::WriteOwner |
                                                  QFileDevice::ReadGroup | QFileDevice::ReadOther);
}

} // namespace

QString Als_Csv_Speichern(const Registertabelle& tabelle, const QString& pfad, char trenner, char dezimal,
                          const Speicherfortschritt& weiter)
{
    QSaveFile datei(pfad);
    if (!datei.open(QIODevice::WriteOnly))
        return Nicht_Gespeichert(pfad, errno);
    Speichersenke_Qt senke(datei);
    RegisterSchreiber schreiber(senke, trenner, dezimal, true);
    const bool geschrieben = senke.Schreiben("\xEF\xBB\xBF") && tabelle.Schreiben(schreiber, weiter);
    if (!geschrieben) {
        datei.cancelWriting();
        datei.commit();
        return senke.fehlernummer_ || schreiber.Fehler() ? Nicht_Gespeichert(pfad, senke.fehlernummer_) : QString();
    }
    if (!datei.commit())
        return Nicht_Gespeichert(pfad, errno);
    return {};
}

QString Als_Xlsx_Speichern(const Registertabelle& tabelle, const QString& pfad, char dezimal,
                           const Speicherfortschritt& weiter)
{
    if (tabelle.Zeilen() + 1 > Xlsx_Max_Zeilen)
        return Nicht_Gespeichert(pfad, 0) + " Das Verzeichnis hat mehr Zeilen, als ein Excel-Tabellenblatt fasst.";
    const QString schreiber = Xlsx_Schreiber();
    if (schreiber.isEmpty())
        return Nicht_Gespeichert(pfad, 0) + " Das Programm qbw-xlsx, das Excel-Dateien schreibt, fehlt.";

    // The workbook is written beside the target and renamed at the end.
    QTemporaryFile neu(QFileInfo(pfad).absoluteDir().filePath(".qbw-XXXXXX.xlsx"));
    if (!neu.open())
        return Nicht_Gespeichert(pfad, errno);
    neu.close();

    constexpr char Trenner = ';';
    QProcess prozess;
    prozess.start(schreiber, {neu.fileName(), QString(Trenner), QString(dezimal)});
    if (!prozess.waitForStarted())
        return Nicht_Gespeichert(pfad, 0) + " qbw-xlsx lässt sich nicht starten.";
    Prozesssenke senke(prozess);
    RegisterSchreiber csv(senke, Trenner, dezimal, true);
    if (!tabelle.Schreiben(csv, weiter)) {
        prozess.kill();
        prozess.waitForFinished();
        return csv.Fehler() ? Nicht_Gespeichert(pfad, 0) : QString();
    }
    prozess.closeWriteChannel();
    prozess.waitForFinished(-1);
    if (prozess.exitStatus() != QProcess::NormalExit || prozess.exitCode() != 0) {
        const QString grund = QString::fromUtf8(prozess.readAllStandardError()).trimmed();
        return "Die Datei „" + QFileInfo(pfad).fileName() + "“ konnte nicht gespeichert werden" +
               (grund.isEmpty() ? QString() : ": " + grund) + ".";
    }
    // libxlsxwriter does not notice when its temporary files cannot grow (a
    // full disk): the workbook then lacks rows. Count them.
    Arbeitsmappe geschrieben;
    const std::uint64_t erwartet = 1 + tabelle.Zeilen() - tabelle.Anzahl(Zeilenergebnis::Art::Leer);
    if (geschrieben.Oeffnen(neu.fileName()) || geschrieben.Zeilen_Zaehlen(0) != erwartet)
        return Nicht_Gespeichert(pfad, 0) +
               " Die geschriebene Arbeitsmappe ist unvollständig; ist der Datenträger voll?";
    Rechte_Uebernehmen(neu.fileName(), pfad);
    if (std::rename(QFile::encodeName(neu.fileName()).constData(), QFile::encodeName(pfad).constData()) != 0)
        return Nicht_Gespeichert(pfad, errno);
    neu.setAutoRemove(false);
    return {};
}
