#pragma once

// Opening a register file, and files as the register core's sources and
// sinks. Every failure in German words.

#include "dateien/Csv_Leser.h"

#include <QFile>
#include <QIODevice>
#include <QString>

#include <memory>

enum class Dateiart {
    Datei, // a regular file: a register read into memory, a workbook
    Strom  // what can be read as it comes: a file, a pipe, a terminal
};

// Opens `pfad` for reading. Where it cannot be read, or is not of the kind
// asked for, the message says so and names the file. A pipe or a device is
// refused at once as a Datei, without waiting on it; a named pipe opened as
// a Strom waits for its writer, and a device or a folder is refused at once.
Versuch<std::unique_ptr<QFile>> Zum_Lesen_Oeffnen(const QString& pfad, Dateiart art);
// Standard input as a Strom: refused where it is a device (< /dev/zero) or
// a folder.
Versuch<std::unique_ptr<QFile>> Standardeingabe_Oeffnen();

// Bytes of a device, for the register core; failures in the system's words.
class Geraetequelle : public Quelle {
public:
    explicit Geraetequelle(QIODevice& geraet) : geraet_(geraet) {}
    Versuch<std::size_t> Lesen(char* ziel, std::size_t hoechstens) override;

private:
    QIODevice& geraet_;
};

// Parts of an open file, each read by itself and from any thread: the
// file's own position stays where it is. A part that ends before its end
// was cut off while the file was read: named by `pfad`, that is a failure.
class Dateibereiche : public Bereichsquelle {
public:
    Dateibereiche(const QFile& datei, QString pfad) : handle_(datei.handle()), pfad_(std::move(pfad)) {}
    std::unique_ptr<Quelle> Bereich(std::uint64_t anfang, std::uint64_t ende) override;

private:
    int handle_;
    QString pfad_;
};

// What an open file is at one moment: its identity, size and time of its
// last change. A file that differs at the end of a reading from what it was
// at its start changed under the reader.
struct Dateistand {
    std::uint64_t geraet = 0;
    std::uint64_t knoten = 0;
    std::int64_t groesse = 0;
    std::int64_t geaendert_ns = 0;
    bool operator==(const Dateistand&) const = default;
};
Dateistand Stand_Von(const QFile& datei);
// Fails, naming the file, where it is no longer as it was.
Versuch<void> Unveraendert(const QFile& datei, const Dateistand& vorher, const QString& pfad);
// "Die Datei „…“ hat sich geändert, während sie gelesen wurde; …"
std::string Geaendert_Beim_Lesen(const QString& pfad);

class Geraetesenke : public Senke {
public:
    explicit Geraetesenke(QIODevice& geraet) : geraet_(geraet) {}
    Versuch<void> Schreiben(std::string_view bytes) override;

private:
    QIODevice& geraet_;
};

// What went wrong with a device just now: the system's reason in German
// ("kein Platz mehr auf dem Datenträger"), or a word for what is unknown.
std::string Geraetefehler(const QIODevice& geraet);
