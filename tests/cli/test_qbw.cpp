// The qbw program as a user runs it: arguments, files, exit status.

#include <gtest/gtest.h>

#include <array>
#include <cstdio>
#include <string>
#include <sys/wait.h>

namespace {

struct Ergebnis {
    std::string aus;
    int ausgang = -1;
};

// Runs a shell command line with the program in front; standard error is
// dropped unless the command redirects it itself.
Ergebnis Starten(const std::string& argumente)
{
    const std::string befehl = std::string("LC_ALL=de_DE.UTF-8 '") + QBW_PROGRAMM + "' " + argumente;
    Ergebnis ergebnis;
    std::FILE* rohr = popen(befehl.c_str(), "r");
    std::array<char, 4096> puffer{};
    std::size_t n = 0;
    while ((n = std::fread(puffer.data(), 1, puffer.size(), rohr)) > 0)
        ergebnis.aus.append(puffer.data(), n);
    const int status = pclose(rohr);
    ergebnis.ausgang = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    return ergebnis;
}

const std::string Fixtures = FIXTURES;

TEST(Qbw, HilfeUndVersion)
{
    const Ergebnis hilfe = Starten("--help");
    EXPECT_EQ(hilfe.ausgang, 0);
    EXPECT_NE(hilfe.aus.find("qbw bewerten [--dezimal , | --dezimal .] [--trennzeichen Z] [DATEI]"), std::string::npos);
    const Ergebnis version = Starten("--version");
    EXPECT_EQ(version.ausgang, 0);
    EXPECT_EQ(version.aus, std::string("qbw ") + QBW_VERSION + "\n");
}

TEST(Qbw, Aufruffehler)
{
    for (const char* argumente :
         {"", "rechnen", "bewerten --dezimal x", "bewerten --dezimal", "bewerten --trennzeichen ab",
          "bewerten --unbekannt", "bewerten a b", "katalog datei"}) {
        const Ergebnis ergebnis = Starten(std::string(argumente) + " 2>/dev/null");
        EXPECT_EQ(ergebnis.ausgang, 2) << argumente;
        EXPECT_TRUE(ergebnis.aus.empty()) << argumente;
    }
}

TEST(Qbw, DateiFehlt)
{
    const Ergebnis ergebnis = Starten("bewerten /nicht/vorhanden.csv 2>&1");
    EXPECT_EQ(ergebnis.ausgang, 2);
    EXPECT_NE(ergebnis.aus.find("/nicht/vorhanden.csv kann nicht gelesen werden"), std::string::npos);
    EXPECT_EQ(Starten("bewerten " + Fixtures + " 2>/dev/null").ausgang, 2); // a directory
}

TEST(Qbw, DateiUndStandardeingabe)
{
    const std::string erwartet =
        "Stoff;MAK;EU;WGK;R-Sätze;MAK-Text;WGK-Text;R-Sätze-Text;MAK-Norm;WGK-Norm;R-Norm;QBW;Fehler\n"
        "Beispiel;12,5;3;2;R23,R51/53,R11,R36/38;12,50 /EU= 3;2;R23,R51/53,R11,R36/38;6,00;5,31;3,00;18,9511;\n"
        "Unbekannt;;;;R13;;;;;;;;Unbekannter R-Satz: 'R13'\n";
    const Ergebnis datei = Starten("bewerten " + Fixtures + "/verzeichnis.csv 2>/dev/null");
    EXPECT_EQ(datei.ausgang, 1);
    EXPECT_EQ(datei.aus, erwartet);
    const Ergebnis rohr = Starten("bewerten - < " + Fixtures + "/verzeichnis.csv 2>/dev/null");
    EXPECT_EQ(rohr.aus, erwartet);
    const Ergebnis meldung = Starten("bewerten < " + Fixtures + "/verzeichnis.csv 2>&1 >/dev/null");
    EXPECT_EQ(meldung.aus, "Zeile 3: Unbekannter R-Satz: 'R13'\n");
    const Ergebnis punkt = Starten("bewerten --dezimal . " + Fixtures + "/verzeichnis.csv 2>/dev/null");
    EXPECT_NE(punkt.aus.find(";12.50 /EU= 3;2;R23,R51/53,R11,R36/38;6.00;5.31;3.00;18.9511;"), std::string::npos);
}

TEST(Qbw, Windows1252Datei)
{
    const Ergebnis ergebnis = Starten("bewerten " + Fixtures + "/verzeichnis_cp1252.csv");
    EXPECT_EQ(ergebnis.ausgang, 0);
    EXPECT_EQ(ergebnis.aus.substr(0, ergebnis.aus.find('\n')),
              "Stoff;CAS-Nr.;MAK;EU;WGK;R-Sätze;MAK-Text;WGK-Text;R-Sätze-Text;MAK-Norm;WGK-Norm;R-Norm;QBW;Fehler");
    EXPECT_NE(ergebnis.aus.find("\nLösungsmittel A;67-64-1;1200;0;1;R11,R36,R66,R67;1200,00;1;R11,R36,R66,R67;"),
              std::string::npos);
    EXPECT_NE(ergebnis.aus.find(";18,9511;\n"), std::string::npos);
}

TEST(Qbw, DezimaltrennerAusDerUmgebung)
{
    EXPECT_NE(Starten("katalog").aus.find(";6,40000009536743;"), std::string::npos);
    const std::string c = "LC_ALL=C '" + std::string(QBW_PROGRAMM) + "' katalog";
    std::FILE* rohr = popen(c.c_str(), "r");
    std::string aus;
    std::array<char, 4096> puffer{};
    for (std::size_t n; (n = std::fread(puffer.data(), 1, puffer.size(), rohr)) > 0;)
        aus.append(puffer.data(), n);
    pclose(rohr);
    EXPECT_NE(aus.find(";6.40000009536743;"), std::string::npos);
    EXPECT_NE(Starten("katalog --dezimal .").aus.find(";6.40000009536743;"), std::string::npos);
}

} // namespace
