/*
 * Opens files and standard input for reading, refuses what does not suit the way they are to be
 * read, and passes bytes on with failures as Fehlschlag. Type checks are made on the open
 * descriptor, not on the path. Geraetequelle reads on from the device's own position, while the
 * sections of Dateibereiche each keep an offset and share one handle. A caller takes Stand_Von
 * before reading and hands it to Unveraendert afterwards to learn whether the file changed
 * meanwhile.
 */
#include "dateien/Datei.h"

#include "regional/Systemfehler.h"

#include <QFileDevice>
#include <QFileInfo>

#include <algorithm>
#include <cerrno>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

QString Name(const QString& pfad)
{
    return QFileInfo(pfad).fileName();
}

// A folder is no file to read; anything else failed to be read.
Fehlschlag Nicht_Lesbar(const std::string& was, int fehler)
{
    return Fehlschlag{fehler == EISDIR ? Fehlerart::Keine_Datei : Fehlerart::Lesen,
                      was + " kann nicht gelesen werden: " + Systemfehler(fehler) + "."};
}

std::string Dateiname(const QString& pfad)
{
    return "„" + Name(pfad).toStdString() + "“";
}

// What can be read as a stream, as it comes: a file, a pipe, a terminal. A
// device gives bytes without end (/dev/zero) or none, a folder none at all.
Versuch<void> Als_Strom_Lesbar(int fd, const struct stat& info, const std::string& was, const std::string& name)
{
    if (S_ISDIR(info.st_mode))
        return Nicht_Lesbar(was, EISDIR);
    // A terminal is a character device, so none of the mode tests lets it in; isatty does, while
    // /dev/null and /dev/zero fall through to the refusal.
    if (S_ISREG(info.st_mode) || S_ISFIFO(info.st_mode) || S_ISSOCK(info.st_mode) || ::isatty(fd))
        return {};
    return Fehlschlag{Fehlerart::Keine_Datei,
                      name + " ist ein Gerät, keine Datei; bitte eine Datei oder eine Pipe angeben."};
}

Fehlschlag Nicht_Lesbar(const QString& pfad, int fehler)
{
    return Nicht_Lesbar("Die Datei " + Dateiname(pfad), fehler);
}

// Whether the file `fd` stands for may be read as `art`.
Versuch<void> Lesbar_Als(Dateiart art, int fd, const struct stat& info, const QString& pfad)
{
    if (art == Dateiart::Strom)
        return Als_Strom_Lesbar(fd, info, "Die Datei " + Dateiname(pfad), Dateiname(pfad));
    // Asked before the test for a regular file, which a folder would fail too, so that a folder
    // gets the system's own message.
    if (S_ISDIR(info.st_mode))
        return Nicht_Lesbar(pfad, EISDIR);
    if (!S_ISREG(info.st_mode))
        return Fehlschlag{
            Fehlerart::Keine_Datei,
            Dateiname(pfad) +
                " ist keine gewöhnliche Datei, sondern eine Pipe oder ein Gerät; bitte eine Datei öffnen."};
    return {};
}

} // namespace

Versuch<std::unique_ptr<QFile>> Zum_Lesen_Oeffnen(const QString& pfad, Dateiart art)
{
    // A named pipe read as a stream waits for its writer, as cat waits, and
    // Strg+C ends the wait. Anything else is opened without waiting: a named
    // pipe to be refused would wait for a writer first.
    const QByteArray name = QFile::encodeName(pfad);
    struct stat vorher {};
    // This look at the path only decides whether to wait. Where stat fails, warten stays false and
    // open reports the reason.
    const bool warten = art == Dateiart::Strom && ::stat(name.constData(), &vorher) == 0 && S_ISFIFO(vorher.st_mode);
    int fd = -1;
    do
        fd = ::open(name.constData(), O_RDONLY | O_CLOEXEC | (warten ? 0 : O_NONBLOCK));
    while (fd < 0 && errno == EINTR);
    if (fd < 0)
        return Nicht_Lesbar(pfad, errno);
    // What is judged here is what will be read, even if the path has come to name another file
    // since stat. Once accepted, the descriptor is set back to blocking, so that a read waits for
    // data instead of failing with EAGAIN.
    struct stat info {};
    const Versuch<void> lesbar = ::fstat(fd, &info) == 0 ? Lesbar_Als(art, fd, info, pfad) : Nicht_Lesbar(pfad, errno);
    // The message was built from errno above, before close can change it.
    if (!lesbar) {
        ::close(fd);
        return lesbar.Grund();
    }
    ::fcntl(fd, F_SETFL, ::fcntl(fd, F_GETFL) & ~O_NONBLOCK);
    auto datei = std::make_unique<QFile>();
    // Once this succeeds, the QFile owns the descriptor and closes it.
    if (!datei->open(fd, QIODevice::ReadOnly | QIODevice::Unbuffered, QFileDevice::AutoCloseHandle)) {
        ::close(fd);
        return Nicht_Lesbar(pfad, EIO);
    }
    return datei;
}

Versuch<std::unique_ptr<QFile>> Standardeingabe_Oeffnen()
{
    const std::string was = "Die Standardeingabe";
    struct stat info {};
    if (::fstat(STDIN_FILENO, &info) != 0)
        return Nicht_Lesbar(was, errno);
    if (const Versuch<void> lesbar = Als_Strom_Lesbar(STDIN_FILENO, info, was, was); !lesbar)
        return lesbar.Grund();
    auto ein = std::make_unique<QFile>();
    // Without AutoCloseHandle, descriptor 0 stays open when the QFile goes.
    if (!ein->open(STDIN_FILENO, QIODevice::ReadOnly | QIODevice::Unbuffered))
        return Nicht_Lesbar(was, EIO);
    return ein;
}

// Relies on the caller having set errno to 0 before the device call; otherwise an older error
// would be reported as this one's. The device's own error state is asked only where the system
// gave no reason.
std::string Geraetefehler(const QIODevice& geraet)
{
    if (errno != 0)
        return Systemfehler(errno);
    if (const auto* datei = qobject_cast<const QFileDevice*>(&geraet))
        return datei->error() == QFileDevice::ReadError ? "Lesefehler" : "Schreibfehler";
    return "Ein-/Ausgabefehler";
}

Versuch<std::size_t> Geraetequelle::Lesen(char* ziel, std::size_t hoechstens)
{
    errno = 0;
    // Fewer bytes than asked for are a success; only a negative count is a failure.
    const qint64 n = geraet_.read(ziel, static_cast<qint64>(hoechstens));
    if (n < 0)
        return Fehlschlag{Fehlerart::Lesen,
                          "Die Eingabe kann nicht vollständig gelesen werden: " + Geraetefehler(geraet_)};
    return static_cast<std::size_t>(n);
}

namespace {

// Reads one section with pread, which leaves the descriptor's shared position alone, so several
// sections can be read from one handle on different threads. Handle and path are borrowed: both
// must outlive the object, the path because it is held by reference.
class Dateibereich : public Quelle {
public:
    Dateibereich(int handle, std::uint64_t anfang, std::uint64_t ende, const QString& pfad)
        : handle_(handle), pos_(anfang), ende_(ende), pfad_(pfad)
    {
    }

    Versuch<std::size_t> Lesen(char* ziel, std::size_t hoechstens) override
    {
        // Compared in 64 bits, as the distance to Bereichsquelle::Ende may not fit a smaller
        // size_t. At position 90 of a section ending at 100, a request for 64 bytes becomes 10,
        // and the next one returns 0 without touching the file. The start must not lie behind the
        // end, or the difference wraps around.
        const auto n = static_cast<std::size_t>(std::min<std::uint64_t>(hoechstens, ende_ - pos_));
        if (n == 0)
            return std::size_t{0};
        ssize_t gelesen = 0;
        do
            gelesen = ::pread(handle_, ziel, n, static_cast<off_t>(pos_));
        while (gelesen < 0 && errno == EINTR);
        if (gelesen < 0)
            return Fehlschlag{Fehlerart::Lesen,
                              "Die Eingabe kann nicht vollständig gelesen werden: " + Systemfehler(errno)};
        // The end of the file before the end of the part: it was cut off.
        if (gelesen == 0 && ende_ != Bereichsquelle::Ende)
            return Fehlschlag{Fehlerart::Geaendert, Geaendert_Beim_Lesen(pfad_)};
        // In a section that runs to Bereichsquelle::Ende, a count of 0 arrives here as the
        // ordinary end of the input and leaves the position where it is.
        pos_ += static_cast<std::uint64_t>(gelesen);
        return static_cast<std::size_t>(gelesen);
    }

private:
    int handle_;
    std::uint64_t pos_;
    std::uint64_t ende_;
    const QString& pfad_;
};

} // namespace

std::unique_ptr<Quelle> Dateibereiche::Bereich(std::uint64_t anfang, std::uint64_t ende)
{
    return std::make_unique<Dateibereich>(handle_, anfang, ende, pfad_);
}

Dateistand Stand_Von(const QFile& datei)
{
    struct stat info {};
    if (::fstat(datei.handle(), &info) != 0)
        return {};
    // Seconds and nanoseconds become one number, 5 s and 7 ns giving 5000000007, so two writes
    // within one second differ where the file system records them that finely.
    return {static_cast<std::uint64_t>(info.st_dev), static_cast<std::uint64_t>(info.st_ino),
            static_cast<std::int64_t>(info.st_size),
            static_cast<std::int64_t>(info.st_mtim.tv_sec) * 1000000000 + info.st_mtim.tv_nsec};
}

std::string Geaendert_Beim_Lesen(const QString& pfad)
{
    // An empty path stands for standard input.
    return (pfad.isEmpty() ? std::string("Die Standardeingabe") : "Die Datei „" + Name(pfad).toStdString() + "“") +
           " hat sich geändert, während sie gelesen wurde (ein anderes Programm hat sie geschrieben); bitte noch "
           "einmal öffnen, wenn sie fertig ist";
}

Versuch<void> Unveraendert(const QFile& datei, const Dateistand& vorher, const QString& pfad)
{
    if (Stand_Von(datei) != vorher)
        return Fehlschlag{Fehlerart::Geaendert, Geaendert_Beim_Lesen(pfad)};
    return {};
}

Versuch<void> Geraetesenke::Schreiben(std::string_view bytes)
{
    errno = 0;
    // A short write counts as a failure too, so success means the device took all the bytes.
    if (geraet_.write(bytes.data(), static_cast<qint64>(bytes.size())) != static_cast<qint64>(bytes.size()))
        return Fehlschlag{Fehlerart::Schreiben, Geraetefehler(geraet_)};
    return {};
}
