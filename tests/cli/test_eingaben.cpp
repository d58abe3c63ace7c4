// qbw on what is no plain register file: devices, folders and pipes, a file
// cut while it is read, formulas, control characters, headers read in a
// wrong encoding or with a wrong separator.

#include "tests/dateien/Registerdatei.h"

#include <gtest/gtest.h>

#include <QTemporaryDir>

#include <array>
#include <cerrno>
#include <fcntl.h>
#include <poll.h>
#include <string>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>
#include <vector>

namespace {

const std::string Fixtures = FIXTURES;

// qbw started by the test itself, where a shell would stand between: its
// standard error apart from its output, its peak memory, a writer that comes
// after it.
class Prozess {
public:
    // `eingabe` is opened as standard input; `speicher`, where given, bounds
    // the address space, so that a program that grows without end fails at
    // once. AddressSanitizer reserves terabytes it never uses: there is no
    // bound.
    explicit Prozess(const std::vector<std::string>& argumente, const std::string& eingabe = "/dev/null",
                     rlim_t speicher = RLIM_INFINITY)
    {
        std::vector<std::string> worte = {QBW_PROGRAMM};
        worte.insert(worte.end(), argumente.begin(), argumente.end());
        std::vector<char*> argv;
        for (std::string& wort : worte)
            argv.push_back(wort.data());
        argv.push_back(nullptr);
        std::string lokal = "LC_ALL=de_DE.UTF-8";
        std::vector<char*> umgebung = {lokal.data()};
        for (char** e = environ; *e; ++e)
            umgebung.push_back(*e);
        umgebung.push_back(nullptr);
        std::array<int, 2> aus{};
        std::array<int, 2> fehler{};
        EXPECT_EQ(pipe2(aus.data(), O_CLOEXEC), 0);
        EXPECT_EQ(pipe2(fehler.data(), O_CLOEXEC), 0);
        pid_ = fork();
        if (pid_ == 0) {
            const rlimit grenze{speicher, speicher};
            if (!Asan)
                setrlimit(RLIMIT_AS, &grenze);
            const int ein = open(eingabe.c_str(), O_RDONLY);
            dup2(ein, STDIN_FILENO);
            dup2(aus[1], STDOUT_FILENO);
            dup2(fehler[1], STDERR_FILENO);
            execve(argv[0], argv.data(), umgebung.data());
            _exit(127);
        }
        close(aus[1]);
        close(fehler[1]);
        aus_ = aus[0];
        fehler_ = fehler[0];
    }

    // Some of the output, once there is any.
    // Whether it has ended, without taking its end from Abwarten.
    bool Beendet() const
    {
        siginfo_t info{};
        return waitid(P_PID, static_cast<id_t>(pid_), &info, WEXITED | WNOHANG | WNOWAIT) == 0 && info.si_pid == pid_;
    }

    std::string Etwas_Ausgabe()
    {
        std::array<char, 4096> puffer{};
        const ssize_t n = read(aus_, puffer.data(), puffer.size());
        return n > 0 ? std::string(puffer.data(), static_cast<std::size_t>(n)) : std::string();
    }

    struct Ende {
        std::string aus;
        std::string fehler;
        int ausgang = -1;
        long speicher_kib = 0;
    };

    // The rest of its output and its messages, read side by side until it
    // ends.
    Ende Abwarten()
    {
        Ende ende;
        std::array<pollfd, 2> offen = {pollfd{aus_, POLLIN, 0}, pollfd{fehler_, POLLIN, 0}};
        std::array<std::string*, 2> ziel = {&ende.aus, &ende.fehler};
        while (offen[0].fd >= 0 || offen[1].fd >= 0) {
            if (poll(offen.data(), offen.size(), -1) < 0 && errno != EINTR)
                break;
            for (std::size_t i = 0; i < offen.size(); ++i) {
                if (offen[i].fd < 0 || offen[i].revents == 0)
                    continue;
                std::array<char, 65536> puffer{};
                const ssize_t n = read(offen[i].fd, puffer.data(), puffer.size());
                if (n > 0) {
                    ziel[i]->append(puffer.data(), static_cast<std::size_t>(n));
                } else {
                    close(offen[i].fd);
                    offen[i].fd = -1;
                }
            }
        }
        int status = 0;
        rusage verbrauch{};
        wait4(pid_, &status, 0, &verbrauch);
        ende.ausgang = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
        ende.speicher_kib = verbrauch.ru_maxrss;
        return ende;
    }

private:
#if defined(__SANITIZE_ADDRESS__)
    static constexpr bool Asan = true;
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
    static constexpr bool Asan = true;
#else
    static constexpr bool Asan = false;
#endif
#else
    static constexpr bool Asan = false;
#endif
    pid_t pid_ = -1;
    int aus_ = -1;
    int fehler_ = -1;
};

// A device gives bytes without end (/dev/zero) or none, a folder none at
// all: refused at once, named or on standard input, in little memory.
TEST(Qbw, GeraetUndVerzeichnisAbgelehnt)
{
    const std::string geraet = "ist ein Gerät, keine Datei; bitte eine Datei oder eine Pipe angeben.\n";
    const std::string verzeichnis = "kann nicht gelesen werden: ist ein Verzeichnis.\n";
    const struct {
        std::vector<std::string> argumente;
        std::string eingabe;
        std::string meldung;
    } faelle[] = {
        {{"bewerten", "/dev/zero"}, "/dev/null", "qbw: „zero“ " + geraet},
        {{"bewerten"}, "/dev/zero", "qbw: Die Standardeingabe " + geraet},
        {{"bewerten", Fixtures}, "/dev/null", "qbw: Die Datei „fixtures“ " + verzeichnis},
        {{"bewerten", "-"}, Fixtures, "qbw: Die Standardeingabe " + verzeichnis},
    };
    for (const auto& fall : faelle) {
        Prozess qbw(fall.argumente, fall.eingabe, rlim_t{1} << 30);
        const Prozess::Ende ende = qbw.Abwarten();
        EXPECT_EQ(ende.ausgang, 2) << fall.meldung;
        EXPECT_EQ(ende.fehler, fall.meldung);
        EXPECT_TRUE(ende.aus.empty()) << fall.meldung;
        EXPECT_LT(ende.speicher_kib, 256 * 1024) << fall.meldung;
    }
}

// A named pipe is read as standard input is, once its writer comes: qbw
// waits for it.
TEST(Qbw, PipeWartetAufIhrenSchreiber)
{
    QTemporaryDir ordner;
    const std::string rohr = ordner.filePath("rohr").toStdString();
    ASSERT_EQ(mkfifo(rohr.c_str(), 0600), 0);
    Prozess qbw({"bewerten", rohr});
    // A writer's open without waiting succeeds once a reader has the pipe
    // open or waits for a writer.
    int schreiber = -1;
    while ((schreiber = open(rohr.c_str(), O_WRONLY | O_NONBLOCK | O_CLOEXEC)) < 0 && errno == ENXIO && !qbw.Beendet())
        std::this_thread::yield();
    if (schreiber < 0) {
        const Prozess::Ende ende = qbw.Abwarten();
        FAIL() << "qbw hat nicht auf den Schreiber gewartet: " << ende.fehler;
    }
    fcntl(schreiber, F_SETFL, 0);
    const QByteArray inhalt = Inhalt(QString::fromStdString(Fixtures + "/verzeichnis.csv"));
    EXPECT_EQ(write(schreiber, inhalt.constData(), static_cast<std::size_t>(inhalt.size())), inhalt.size());
    close(schreiber);
    const Prozess::Ende ende = qbw.Abwarten();
    EXPECT_EQ(ende.ausgang, 1) << ende.fehler;
    EXPECT_EQ(ende.aus, Prozess({"bewerten", Fixtures + "/verzeichnis.csv"}).Abwarten().aus);
    EXPECT_EQ(ende.fehler, "Zeile 3: Unbekannter R-Satz: 'R13'\n");
}

// A file cut short while its parts are rated is said once, however many
// parts found it cut.
TEST(Qbw, AbgeschnittenWaehrendDesLesens)
{
    QTemporaryDir ordner;
    const QString pfad = ordner.filePath("gross.csv");
    QByteArray text = "Stoff;MAK;EU;WGK;R-Sätze;Notiz\n";
    const QByteArray zeile = "Stoff;12,5;3;2;R23;" + QByteArray(200, 'n') + "\n";
    while (text.size() < (qsizetype{64} << 20))
        text += zeile;
    Schreiben(pfad, text);
    Prozess qbw({"bewerten", pfad.toStdString()});
    // The header goes out after the first pass, before the parts are rated;
    // the output not read holds them back.
    EXPECT_FALSE(qbw.Etwas_Ausgabe().empty());
    ASSERT_EQ(truncate(QFile::encodeName(pfad).constData(), zeile.size() * 10), 0);
    const Prozess::Ende ende = qbw.Abwarten();
    EXPECT_EQ(ende.ausgang, 2);
    EXPECT_EQ(ende.fehler,
              "qbw: Die Datei „gross.csv“ hat sich geändert, während sie gelesen wurde (ein anderes "
              "Programm hat sie geschrieben); bitte noch einmal öffnen, wenn sie fertig ist\n");
}

// What a spreadsheet would evaluate is written inert, numbers as they are;
// the output rated again, from a file and from standard input, is the same
// file.
TEST(Qbw, FormelnUnschaedlich)
{
    QTemporaryDir ordner;
    const QString datei = ordner.filePath("formeln.csv");
    Schreiben(datei,
              "Stoff;MAK;EU;WGK;R-Sätze;Notiz\n=1+1;1;0;0;R11;@SUM(1)\n"
              "\"+cmd|' /C calc'!A0\";2;0;0;R11;-12,5\n");
    const Prozess::Ende erst = Prozess({"bewerten", datei.toStdString()}).Abwarten();
    EXPECT_EQ(erst.ausgang, 0) << erst.fehler;
    EXPECT_NE(erst.aus.find("\n'=1+1;1;0;0;R11;'@SUM(1);1,00;"), std::string::npos) << erst.aus;
    EXPECT_NE(erst.aus.find("\n'+cmd|' /C calc'!A0;2;0;0;R11;-12,5;2,00;"), std::string::npos) << erst.aus;
    const QString bewertet = ordner.filePath("bewertet.csv");
    Schreiben(bewertet, QByteArray::fromStdString(erst.aus));
    EXPECT_EQ(Prozess({"bewerten", bewertet.toStdString()}).Abwarten().aus, erst.aus);
    EXPECT_EQ(Prozess({"bewerten"}, bewertet.toStdString()).Abwarten().aus, erst.aus);
}

// A message quotes a field's control characters escaped, so that it goes
// out whole; the field itself is written as it is.
TEST(Qbw, SteuerzeichenInMeldungen)
{
    QTemporaryDir ordner;
    const QString datei = ordner.filePath("nul.csv");
    const std::string zeile(
        "X;1\0"
        "2;0;0;R11",
        12);
    Schreiben(datei, QByteArray::fromStdString("Stoff;MAK;EU;WGK;R-Sätze\n" + zeile + "\n"));
    Prozess qbw({"bewerten", datei.toStdString()});
    const Prozess::Ende ende = qbw.Abwarten();
    EXPECT_EQ(ende.ausgang, 1);
    EXPECT_EQ(ende.fehler, "Zeile 2: MAK-Wert ist keine Zahl: '1\\02'\n");
    EXPECT_NE(ende.aus.find("\n" + zeile + ";;;;;;;;MAK-Wert ist keine Zahl: '1\\02'\n"), std::string::npos);
}

// A header read in a wrong encoding or with a wrong separator says what was
// read, and how to read it right, from a file and from standard input.
TEST(Qbw, KopfzeileFalschGelesen)
{
    QTemporaryDir ordner;
    const QString text = "Stoff;MAK;EU;WGK;R-Sätze\r\nX;1;0;0;R11\r\n";
    const QByteArray utf16(reinterpret_cast<const char*>(text.utf16()), text.size() * 2);
    const std::pair<QByteArray, std::string> faelle[] = {
        {utf16,
         "Jedes zweite Byte ist 0: UTF-16 ohne Byte-Order-Mark? Dann bitte als Unicode-Text (UTF-16 mit "
         "Byte-Order-Mark) oder als CSV UTF-8 speichern.\n"},
        {"\xFF\xFE" + utf16,
         "Gelesen als UTF-16 mit Byte-Order-Mark, Feldtrennzeichen Tab: die Kopfzeile hat so 1 "
         "Feld. Mit „;“ als Feldtrennzeichen hätte sie 5 Felder (--trennzeichen ';').\n"},
        {"Stoff,MAK,EU,WGK,R-S\xE4tze\nX,1,0,0,R11\n",
         "Gelesen als Windows-1252, Feldtrennzeichen „;“: die Kopfzeile "
         "hat so 1 Feld. Mit „,“ als Feldtrennzeichen hätte sie 5 Felder "
         "(--trennzeichen ,).\n"},
        {"Stoff\tMAK\tEU\tWGK\tR-Sätze\nX\t1\t0\t0\tR11\n",
         "Mit Tab als Feldtrennzeichen hätte sie 5 Felder (--trennzeichen tab).\n"},
    };
    for (const auto& [inhalt, befund] : faelle) {
        const QString datei = ordner.filePath("kopf.csv");
        Schreiben(datei, inhalt);
        for (Prozess qbw : {Prozess({"bewerten", datei.toStdString()}), Prozess({"bewerten"}, datei.toStdString())}) {
            const Prozess::Ende ende = qbw.Abwarten();
            EXPECT_EQ(ende.ausgang, 2) << befund;
            EXPECT_TRUE(ende.fehler.starts_with("qbw: Die Kopfzeile hat keine Spalte MAK")) << ende.fehler;
            EXPECT_NE(ende.fehler.find(befund.substr(0, befund.size() - 1)), std::string::npos) << ende.fehler;
            EXPECT_TRUE(
                ende.fehler.ends_with(" mit --spalte ROLLE=KOPF, nach ihrer Stelle mit --spalte ROLLE=#3 oder "
                                      "ROLLE=C\n"))
                << ende.fehler;
        }
    }
}

} // namespace
