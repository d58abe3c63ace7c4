/*
 * Opens a zip archive, indexes its entries by lower-case name and hands them out as streams that
 * are inflated on a second thread. That thread fills a bounded queue which the reader empties; one
 * mutex and one condition variable serve both directions. An error or an overstepped limit only
 * ends the stream, so a caller learns whether the data was whole by calling Abschliessen after
 * reading. The streams share the archive's single current-entry position, so one must be finished
 * or destroyed before the next entry is selected.
 */
#include "dateien/Zippaket.h"

#include "dateien/Xml.h"

#include <quazip/quazipfileinfo.h>
#include <quazip/unzip.h>

#include <QSet>

#include <algorithm>
#include <cstring>

namespace {

// Real workbooks pack their XML ten to thirty times.
constexpr std::uint64_t Max_Packfaktor = 100;
// Added to the hundredfold limit: 1 MiB taken from the zip may inflate to 100 + 64 = 164 MiB.
constexpr std::uint64_t Grundspielraum = std::uint64_t{64} << 20;
// Inflated ahead of the reader: blocks of 64 KiB, a megabyte at most.
constexpr qint64 Blockgroesse = qint64{1} << 16;
constexpr std::size_t Max_Voraus = 16;

std::string Teilname(const QString& teil)
{
    return teil.toStdString();
}

} // namespace

Teilstrom::Teilstrom(QuaZip& zip, const QString& teil) : zip_(zip), teil_(teil), datei_(&zip)
{
    offen_ = zip_.setCurrentFile(teil, QuaZip::csInsensitive) && datei_.open(QIODevice::ReadOnly);
    if (offen_) {
        anfang_ = unzGetCurrentFileZStreamPos64(zip_.getUnzFile());
        // From here until the join, datei_ and the zip's position belong to the thread; the
        // reader's side touches only the queue and its flags.
        vorlaeufer_ = std::thread(&Teilstrom::Vorauslesen, this);
    }
    // Opened even where the part could not be: reads then give -1 and Abschliessen names the
    // reason.
    open(QIODevice::ReadOnly);
}

Teilstrom::~Teilstrom()
{
    {
        // Set under the mutex, or the thread could miss the wake-up between testing halt_ and
        // falling asleep, and the join would never return.
        const std::lock_guard sperre(mutex_);
        halt_ = true;
    }
    geaendert_.notify_all();
    if (vorlaeufer_.joinable())
        vorlaeufer_.join();
}

// Until the end of the part, an error, a part inflated too far or the
// reader's end; never more than a few blocks ahead.
void Teilstrom::Vorauslesen()
{
    std::uint64_t entpackt = 0;
    for (;;) {
        QByteArray block(Blockgroesse, Qt::Uninitialized);
        const qint64 n = datei_.read(block.data(), Blockgroesse);
        bool zu_weit = false;
        if (n > 0) {
            entpackt += static_cast<std::uint64_t>(n);
            const std::uint64_t gepackt = unzGetCurrentFileZStreamPos64(zip_.getUnzFile()) - anfang_;
            zu_weit = entpackt > gepackt * Max_Packfaktor + Grundspielraum;
        }
        std::unique_lock sperre(mutex_);
        // The block that oversteps the limit is dropped; blocks queued earlier are still handed
        // out before the reader gets -1.
        if (n <= 0 || zu_weit) {
            fehler_ = n < 0;
            zu_weit_ = zu_weit;
            fertig_ = true;
            sperre.unlock();
            geaendert_.notify_all();
            return;
        }
        geaendert_.wait(sperre, [this] { return halt_ || voraus_.size() < Max_Voraus; });
        if (halt_) {
            fertig_ = true;
            return;
        }
        // The last block is usually short, and readData takes its size as the count of valid
        // bytes.
        block.resize(n);
        voraus_.push_back(std::move(block));
        sperre.unlock();
        geaendert_.notify_all();
    }
}

qint64 Teilstrom::readData(char* daten, qint64 laenge)
{
    if (!offen_)
        return -1;
    qint64 gegeben = 0;
    while (gegeben < laenge) {
        // block_ and gelesen_ are the reader's alone, so copying needs no lock; it is taken only
        // to fetch the next block.
        if (gelesen_ == block_.size()) {
            std::unique_lock sperre(mutex_);
            // What has come so far is enough for a reader that asks again.
            if (gegeben > 0 && voraus_.empty())
                break;
            geaendert_.wait(sperre, [this] { return fertig_ || !voraus_.empty(); });
            if (voraus_.empty())
                return gegeben > 0 ? gegeben : ((fehler_ || zu_weit_) ? -1 : 0);
            block_ = std::move(voraus_.front());
            voraus_.pop_front();
            gelesen_ = 0;
            sperre.unlock();
            geaendert_.notify_all();
        }
        // A request for 100000 bytes takes 65536 from a full block, then 34464 from the next if
        // that is already waiting.
        const qint64 stueck = std::min(laenge - gegeben, block_.size() - gelesen_);
        std::memcpy(daten + gegeben, block_.constData() + gelesen_, static_cast<std::size_t>(stueck));
        gelesen_ += stueck;
        gegeben += stueck;
    }
    entpackt_ += static_cast<std::uint64_t>(gegeben);
    return gegeben;
}

Versuch<void> Teilstrom::Abschliessen()
{
    const std::string vorne = std::string(Beschaedigt) + ": der Teil " + Teilname(teil_);
    if (!offen_)
        return Fehlschlag{Fehlerart::Format, vorne + " fehlt oder lässt sich nicht entpacken"};
    // Draining comes before the join: a thread waiting on a full queue would otherwise never end.
    // The CRC can also be judged only after the last byte.
    char rest[1 << 14];
    while (read(rest, sizeof rest) > 0) {}
    if (vorlaeufer_.joinable())
        vorlaeufer_.join();
    // Tested before the end-of-part check, which a part stopped early would fail as merely
    // damaged.
    if (zu_weit_)
        return Fehlschlag{Fehlerart::Format, vorne + " entpackt sich weit über seine Größe hinaus (eine Zip-Bombe?)"};
    // Asked before closing, since closing ends the read position; the close is what reports a CRC
    // mismatch.
    const bool ganz = datei_.atEnd();
    datei_.close();
    if (!ganz || datei_.getZipError() != UNZ_OK)
        return Fehlschlag{Fehlerart::Format, vorne + " ist beschädigt (Prüfsumme oder Länge stimmt nicht)"};
    return {};
}

Versuch<std::unique_ptr<Zippaket>> Zippaket::Oeffnen(QIODevice& geraet)
{
    std::unique_ptr<Zippaket> paket(new Zippaket);
    paket->zip_.setIoDevice(&geraet);
    // The device stays the caller's: closing the zip leaves it open, and it must outlive the
    // package.
    paket->zip_.setAutoClose(false);
    if (!paket->zip_.open(QuaZip::mdUnzip))
        return Fehlschlag{
            Fehlerart::Format,
            "Die Datei ist keine Excel-Arbeitsmappe (.xlsx) oder beschädigt: sie lässt sich nicht als Zip-Archiv "
            "öffnen"};
    QSet<QString> namen;
    for (bool weiter = paket->zip_.goToFirstFile(); weiter; weiter = paket->zip_.goToNextFile()) {
        const QString teil = paket->zip_.getCurrentFileName();
        const QString name = teil.toLower();
        // Lookups ignore case, so "A.xml" beside "a.xml" would leave open which one is meant.
        if (namen.contains(name))
            return Fehlschlag{Fehlerart::Format,
                              std::string(Beschaedigt) + ": der Teil " + name.toStdString() + " steht zweimal darin"};
        namen.insert(name);
        if (teil.endsWith('/'))
            continue;
        paket->teile_.append(teil);
        QuaZipFileInfo64 info;
        if (paket->zip_.getCurrentFileInfo(&info))
            paket->groessen_.insert(name, info.uncompressedSize);
    }
    // The loop ends alike on the last entry and on an error; only the error code tells them apart.
    if (paket->zip_.getZipError() != UNZ_OK)
        return Fehlschlag{Fehlerart::Format,
                          std::string(Beschaedigt) + ": das Inhaltsverzeichnis des Zip-Archivs ist unlesbar"};
    return paket;
}

bool Zippaket::Hat(const QString& teil)
{
    // Moves the zip's current entry, so it must not be called while a stream is being read.
    return zip_.setCurrentFile(teil, QuaZip::csInsensitive);
}

std::unique_ptr<Teilstrom> Zippaket::Teil(const QString& teil)
{
    return std::make_unique<Teilstrom>(zip_, teil);
}

Versuch<QByteArray> Zippaket::Ganz_Lesen(const QString& teil, qint64 hoechstens)
{
    if (!Hat(teil))
        return Fehlschlag{Fehlerart::Format, std::string(Beschaedigt) + ": der Teil " + Teilname(teil) + " fehlt"};
    const std::unique_ptr<Teilstrom> strom = Teil(teil);
    QByteArray inhalt;
    // Stops at most one block past the limit: with 100000 allowed, two full blocks make 131072 and
    // end it.
    for (QByteArray stueck; inhalt.size() <= hoechstens && !(stueck = strom->read(Blockgroesse)).isEmpty();)
        inhalt += stueck;
    if (inhalt.size() > hoechstens)
        return Fehlschlag{Fehlerart::Format,
                          std::string(Beschaedigt) + ": der Teil " + Teilname(teil) + " ist zu groß"};
    // An empty read means the end or an error alike; only this check separates them.
    if (Versuch<void> geprueft = strom->Abschliessen(); !geprueft)
        return geprueft.Grund();
    return inhalt;
}

std::uint64_t Zippaket::Angegebene_Groesse(const QString& teil) const
{
    return groessen_.value(teil.toLower(), 0);
}
