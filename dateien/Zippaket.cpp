#include "dateien/Zippaket.h"

#include "dateien/Xml.h"

#include <quazip/quazipfileinfo.h>
#include <quazip/unzip.h>

#include <QSet>

namespace {

// Real workbooks pack their XML ten to thirty times.
constexpr std::uint64_t Max_Packfaktor = 100;
constexpr std::uint64_t Grundspielraum = std::uint64_t{64} << 20;

std::string Teilname(const QString& teil)
{
    return teil.toStdString();
}

} // namespace

Teilstrom::Teilstrom(QuaZip& zip, const QString& teil) : zip_(zip), teil_(teil), datei_(&zip)
{
    offen_ = zip_.setCurrentFile(teil, QuaZip::csInsensitive) && datei_.open(QIODevice::ReadOnly);
    if (offen_)
        anfang_ = unzGetCurrentFileZStreamPos64(zip_.getUnzFile());
    open(QIODevice::ReadOnly);
}

Teilstrom::~Teilstrom() = default;

qint64 Teilstrom::readData(char* daten, qint64 laenge)
{
    if (!offen_ || zu_weit_)
        return -1;
    const qint64 n = datei_.read(daten, laenge);
    if (n <= 0)
        return n;
    entpackt_ += static_cast<std::uint64_t>(n);
    const std::uint64_t gepackt = unzGetCurrentFileZStreamPos64(zip_.getUnzFile()) - anfang_;
    if (entpackt_ > gepackt * Max_Packfaktor + Grundspielraum) {
        zu_weit_ = true;
        return -1;
    }
    return n;
}

Versuch<void> Teilstrom::Abschliessen()
{
    const std::string vorne = std::string(Beschaedigt) + ": der Teil " + Teilname(teil_);
    if (!offen_)
        return Fehlschlag{vorne + " fehlt oder lässt sich nicht entpacken"};
    char rest[1 << 14];
    while (read(rest, sizeof rest) > 0) {}
    if (zu_weit_)
        return Fehlschlag{vorne + " entpackt sich weit über seine Größe hinaus (eine Zip-Bombe?)"};
    const bool ganz = datei_.atEnd();
    datei_.close();
    if (!ganz || datei_.getZipError() != UNZ_OK)
        return Fehlschlag{vorne + " ist beschädigt (Prüfsumme oder Länge stimmt nicht)"};
    return {};
}

Versuch<std::unique_ptr<Zippaket>> Zippaket::Oeffnen(QIODevice& geraet)
{
    std::unique_ptr<Zippaket> paket(new Zippaket);
    paket->zip_.setIoDevice(&geraet);
    paket->zip_.setAutoClose(false);
    if (!paket->zip_.open(QuaZip::mdUnzip))
        return Fehlschlag{
            "Die Datei ist keine Excel-Arbeitsmappe (.xlsx) oder beschädigt: sie lässt sich nicht als Zip-Archiv "
            "öffnen"};
    QSet<QString> namen;
    for (bool weiter = paket->zip_.goToFirstFile(); weiter; weiter = paket->zip_.goToNextFile()) {
        const QString name = paket->zip_.getCurrentFileName().toLower();
        if (namen.contains(name))
            return Fehlschlag{std::string(Beschaedigt) + ": der Teil " + name.toStdString() + " steht zweimal darin"};
        namen.insert(name);
    }
    if (paket->zip_.getZipError() != UNZ_OK)
        return Fehlschlag{std::string(Beschaedigt) + ": das Inhaltsverzeichnis des Zip-Archivs ist unlesbar"};
    return paket;
}

bool Zippaket::Hat(const QString& teil)
{
    return zip_.setCurrentFile(teil, QuaZip::csInsensitive);
}

std::unique_ptr<Teilstrom> Zippaket::Teil(const QString& teil)
{
    return std::make_unique<Teilstrom>(zip_, teil);
}

std::uint64_t Zippaket::Angegebene_Groesse(const QString& teil)
{
    QuaZipFileInfo64 info;
    if (!zip_.setCurrentFile(teil, QuaZip::csInsensitive) || !zip_.getCurrentFileInfo(&info))
        return 0;
    return info.uncompressedSize;
}
