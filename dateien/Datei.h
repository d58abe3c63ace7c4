#pragma once

// Opening a register file, and files as the register core's sources and
// sinks. Every failure in German words.

#include "register/Abschnittsweise.h"
#include "register/Csv.h"

#include <QFile>
#include <QIODevice>
#include <QString>

#include <memory>

enum class Dateiart {
    Datei, // a regular file: a register read into memory, a workbook
    Strom  // anything that can be read once but a folder: a pipe, standard input
};

// Opens `pfad` for reading. Where it cannot be read, or is not of the kind
// asked for, the message says so and names the file. A pipe or a device is
// refused at once as a Datei, without waiting on it.
Versuch<std::unique_ptr<QFile>> Zum_Lesen_Oeffnen(const QString& pfad, Dateiart art);

// Bytes of a device, for the register core; failures in the system's words.
class Geraetequelle : public Quelle {
public:
    explicit Geraetequelle(QIODevice& geraet) : geraet_(geraet) {}
    Versuch<std::size_t> Lesen(char* ziel, std::size_t hoechstens) override;

private:
    QIODevice& geraet_;
};

// Bytes read ahead, then the rest of a device.
class Vorschauquelle : public Quelle {
public:
    Vorschauquelle(const QByteArray& vorschau, QIODevice& rest) : vorschau_(vorschau), rest_(rest) {}
    Versuch<std::size_t> Lesen(char* ziel, std::size_t hoechstens) override;

private:
    const QByteArray& vorschau_;
    qsizetype gelesen_ = 0;
    Geraetequelle rest_;
};

// Parts of an open file, each read by itself and from any thread: the
// file's own position stays where it is.
class Dateibereiche : public Bereichsquelle {
public:
    explicit Dateibereiche(const QFile& datei) : handle_(datei.handle()) {}
    std::unique_ptr<Quelle> Bereich(std::uint64_t anfang, std::uint64_t ende) override;

private:
    int handle_;
};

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
