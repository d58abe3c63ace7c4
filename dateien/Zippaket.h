#pragma once

// The zip package of a workbook as outside input: its parts found by name
// (case does not count, as in every Office package), a package with two
// parts of one name refused, and each part read through a guard: it may
// inflate at most a hundred times the bytes it was packed into (what was
// read, not what the package claims) plus some room for small parts, and its
// CRC must match once it has been read to its end.

#include "register/Versuch.h"

#include <quazip/quazip.h>
#include <quazip/quazipfile.h>

#include <QHash>
#include <QIODevice>
#include <QString>
#include <QStringList>

#include <condition_variable>
#include <cstdint>
#include <deque>
#include <memory>
#include <mutex>
#include <thread>

// One part of the package, read as a stream. It is inflated on a thread of
// its own, a few blocks ahead of the reader, so that inflating and reading
// what was inflated go side by side.
class Teilstrom : public QIODevice {
public:
    Teilstrom(QuaZip& zip, const QString& teil);
    ~Teilstrom() override;
    bool isSequential() const override { return true; }

    // Bytes inflated and read so far, for progress.
    std::uint64_t Entpackt() const { return entpackt_; }
    // Reads what is left of the part and checks it: fails where it was
    // damaged, inflated too far or could not be read at all.
    Versuch<void> Abschliessen();

protected:
    qint64 readData(char* daten, qint64 laenge) override;
    qint64 writeData(const char*, qint64) override { return -1; }

private:
    void Vorauslesen();

    QuaZip& zip_;
    QString teil_;
    QuaZipFile datei_;
    std::uint64_t anfang_ = 0; // where the packed bytes begin in the zip
    std::uint64_t entpackt_ = 0;
    bool offen_ = false;

    std::mutex mutex_;
    std::condition_variable geaendert_;
    std::deque<QByteArray> voraus_; // inflated, not yet read
    bool fertig_ = false;           // the thread has stopped: at the end, on an error or too far
    bool fehler_ = false;
    bool zu_weit_ = false;
    bool halt_ = false;
    QByteArray block_; // being read
    qsizetype gelesen_ = 0;
    std::thread vorlaeufer_;
};

class Zippaket {
public:
    // Opens the package on a readable device; fails where it is no zip or
    // names a part twice.
    static Versuch<std::unique_ptr<Zippaket>> Oeffnen(QIODevice& geraet);

    bool Hat(const QString& teil);
    // The names of its parts, in the package's order; folders are none.
    const QStringList& Teile() const { return teile_; }
    // A part as a stream; only one can be read at a time.
    std::unique_ptr<Teilstrom> Teil(const QString& teil);
    // A small part whole, checked: one that is missing, damaged or inflates
    // past `hoechstens` bytes fails.
    Versuch<QByteArray> Ganz_Lesen(const QString& teil, qint64 hoechstens);
    // What the package says a part inflates to: a claim, for progress only.
    // Learnt when the package is opened, so that asking touches nothing a
    // part being read uses.
    std::uint64_t Angegebene_Groesse(const QString& teil) const;

private:
    Zippaket() = default;
    QuaZip zip_;
    QStringList teile_;
    QHash<QString, std::uint64_t> groessen_; // by the part's name in lower case
};
