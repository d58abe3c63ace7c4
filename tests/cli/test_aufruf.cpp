// How qbw is called: its help and version, a call it refuses, a file it
// cannot read, output it cannot write or that would overwrite its input.

#include "tests/cli/Programmlauf.h"
#include "tests/dateien/Registerdatei.h"

#include <gtest/gtest.h>

#include <QTemporaryDir>

#include <array>
#include <cstdio>
#include <string>
#include <unistd.h>

namespace {

TEST(Qbw, HilfeUndVersion)
{
    const Ergebnis hilfe = Starten("--help");
    EXPECT_EQ(hilfe.ausgang, 0);
    // The literal holds the line break and the indent of the second line, so rewrapping the usage
    // text breaks this check even if the options stay the same.
    EXPECT_NE(
        hilfe.aus.find("qbw bewerten [--dezimal , | --dezimal .] [--trennzeichen Z] [--begruendung] [--blatt NAME|N]\n"
                       "               [--spalte ROLLE=KOPF]... [DATEI]"),
        std::string::npos);
    EXPECT_NE(hilfe.aus.find("Standardeingabe die in ihren ersten 16 MiB"), std::string::npos);
    EXPECT_NE(hilfe.aus.find("1.200 = 1200"), std::string::npos);
    EXPECT_NE(hilfe.aus.find("--begruendung"), std::string::npos);
    EXPECT_NE(hilfe.aus.find("Eine Pipe (FIFO) als DATEI wird wie die Standardeingabe\n"), std::string::npos);
    EXPECT_NE(hilfe.aus.find("(am Anfang =, +, -, @, Tab), bekommt ein ' davor,"), std::string::npos);
    const Ergebnis version = Starten("--version");
    EXPECT_EQ(version.ausgang, 0);
    EXPECT_EQ(version.aus, std::string("qbw ") + QBW_VERSION + "\n");
}

TEST(Qbw, Aufruffehler)
{
    // The empty string runs the program with no command at all. Each of these calls must leave
    // standard output empty, so that a pipeline behind it never takes an error text for data.
    for (const char* argumente :
         {"", "rechnen", "bewerten --dezimal x", "bewerten --dezimal", "bewerten --trennzeichen ab",
          "bewerten --unbekannt", "bewerten -x", "bewerten a b", "bewerten --begruendung=ja", "katalog datei",
          "katalog --trennzeichen ,", "katalog --begruendung"}) {
        const Ergebnis ergebnis = Starten(std::string(argumente) + " 2>/dev/null");
        EXPECT_EQ(ergebnis.ausgang, 2) << argumente;
        EXPECT_TRUE(ergebnis.aus.empty()) << argumente;
    }
    // The option parser's own messages are English; these are ours.
    const std::pair<const char*, const char*> meldungen[] = {
        {"bewerten --unbekannt", "qbw: Unbekannte Option --unbekannt\n(qbw --help zeigt den Aufruf)\n"},
        {"bewerten -x", "qbw: Unbekannte Option -x\n"},
        {"bewerten --dezimal", "qbw: --dezimal braucht einen Wert\n"},
        {"bewerten --begruendung=ja", "qbw: --begruendung nimmt keinen Wert\n"},
        {"katalog --trennzeichen ,", "qbw: katalog nimmt keine Option --trennzeichen\n"},
        {"", "qbw: Befehl fehlt\n"}};
    // With 2>&1 the message lands in the captured output. It is searched for, not compared whole,
    // so an entry may leave out the hint line that follows it.
    for (const auto& [argumente, meldung] : meldungen)
        EXPECT_NE(Starten(std::string(argumente) + " 2>&1").aus.find(meldung), std::string::npos) << argumente;
}

TEST(Qbw, DateiFehlt)
{
    // The message is expected to name only the last part of the path, "vorhanden.csv", without its
    // directory.
    const Ergebnis ergebnis = Starten("bewerten /nicht/vorhanden.csv 2>&1");
    EXPECT_EQ(ergebnis.ausgang, 2);
    EXPECT_NE(ergebnis.aus.find("qbw: Die Datei „vorhanden.csv“ kann nicht gelesen werden: Datei oder Verzeichnis "
                                "nicht gefunden."),
              std::string::npos)
        << ergebnis.aus;
    EXPECT_EQ(Starten("bewerten " + Fixtures + " 2>/dev/null").ausgang, 2); // a directory
}

// A write that fails ends qbw with 2 and says so; a reader that stops early
// ends it without a word.
TEST(Qbw, Schreibfehler)
{
    // The explicit std::string is needed: a braced list in a range-for must hold elements of one
    // type, and the first is already a std::string.
    for (const std::string& argumente :
         {"bewerten " + Fixtures + "/verzeichnis.csv", std::string("katalog"), std::string("--help")}) {
        // The order of the redirections matters: standard error is first tied to the pipe Starten
        // reads, then standard output alone goes to /dev/full, where each write fails for lack of
        // space. The other way round, the message would be lost too.
        const Ergebnis ergebnis = Starten(argumente + " 2>&1 >/dev/full");
        EXPECT_EQ(ergebnis.ausgang, 2) << argumente;
        EXPECT_NE(ergebnis.aus.find("qbw: Die Ausgabe kann nicht geschrieben werden: kein Platz mehr auf dem "
                                    "Datenträger\n"),
                  std::string::npos)
            << argumente << ": " << ergebnis.aus;
    }

    // An array, not a pointer to a literal, because mkstemp writes the name it chose over the X's.
    char verzeichnis[] = "/tmp/qbw_gross_XXXXXX";
    const int fd = mkstemp(verzeichnis);
    ASSERT_GE(fd, 0);
    std::string gross = "Stoff;MAK;EU;WGK;R-Sätze\n";
    // Each row is 37 bytes, so the file comes to about 3.7 MB, far more than a pipe usually
    // buffers.
    for (int i = 0; i < 100000; ++i)
        gross += "Stoff;12,5;3;2;R23,R51/53,R11,R36/38\n";
    ASSERT_EQ(write(fd, gross.data(), gross.size()), static_cast<ssize_t>(gross.size()));
    close(fd);
    // Once with SIGPIPE as it comes, once ignored as some callers leave it.
    for (const char* vorher : {"", "trap '' PIPE; "}) {
        // A signal ignored in the shell stays ignored in the programs it starts. After the trap, a
        // write into a closed pipe therefore returns an error instead of ending the process.
        const std::string befehl = std::string(vorher) + "LC_ALL=de_DE.UTF-8 '" + QBW_PROGRAMM + "' bewerten " +
                                   verzeichnis + " 2>&1 >/dev/null | head -c 100; '" + QBW_PROGRAMM + "' bewerten " +
                                   verzeichnis + " 2>&1 | head -c 10 >/dev/null";
        // Starten puts its arguments behind the program's name and so has no place for a trap in
        // front; hence popen is called directly.
        std::FILE* rohr = popen(befehl.c_str(), "r");
        std::string aus;
        std::array<char, 4096> puffer{};
        for (std::size_t n; (n = std::fread(puffer.data(), 1, puffer.size(), rohr)) > 0;)
            aus.append(puffer.data(), n);
        pclose(rohr);
        EXPECT_EQ(aus, "") << vorher;
    }
    std::remove(verzeichnis);
}

// Writing into the file read would read its own output without end: refused
// before anything is written, from a file and from standard input.
TEST(Qbw, AusgabeInDieEingabe)
{
    QTemporaryDir ordner;
    const std::string datei = ordner.filePath("f.csv").toStdString();
    const std::string inhalt = "Stoff;MAK;EU;WGK;R-Sätze\nX;12,5;3;2;R23\n";
    Schreiben(QString::fromStdString(datei), QByteArray::fromStdString(inhalt));
    // The second value is how the message must name the input: the full path in quotes for a file,
    // a fixed phrase for standard input.
    for (const auto& [aufruf, name] : {std::pair<std::string, std::string>{"bewerten " + datei, "„" + datei + "“"},
                                       {"bewerten < " + datei, "Die Standardeingabe"}}) {
        // Appending is essential: with a single > the shell would empty the file before qbw
        // starts, and the content check below would fail whatever qbw did. Standard error is tied
        // to the pipe first, so the refusal is captured and not appended to the file.
        const Ergebnis ergebnis = Starten(aufruf + " 2>&1 >> " + datei);
        EXPECT_EQ(ergebnis.ausgang, 2) << aufruf;
        EXPECT_EQ(ergebnis.aus, "qbw: " + name + " ist zugleich die Ausgabe; bitte in eine andere Datei schreiben\n");
        // Unchanged content shows that the refusal came before the first write. The second call
        // also relies on it, as both use the same file.
        EXPECT_EQ(Inhalt(QString::fromStdString(datei)).toStdString(), inhalt) << aufruf;
    }
}

} // namespace
