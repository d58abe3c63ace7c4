// qbw: the calculator's evaluation for whole registers of substances.

#include "regional/Dateien.h"
#include "regional/Dezimaltrenner.h"
#include "regional/Systemfehler.h"
#include "register/Katalog.h"
#include "register/Register.h"

#include <QCommandLineParser>
#include <QFile>
#include <QStringList>

#include <cerrno>
#include <cstdio>
#include <fcntl.h>
#include <optional>
#include <string>
#include <sys/stat.h>
#include <unistd.h>

namespace {

constexpr const char* Hilfe =
    "Aufruf:\n"
    "  qbw bewerten [--dezimal , | --dezimal .] [--trennzeichen Z] [--begruendung] [DATEI]\n"
    "  qbw katalog [--dezimal , | --dezimal .]\n"
    "  qbw --help | --version\n"
    "\n"
    "bewerten  liest ein Gefahrstoffverzeichnis als CSV (DATEI oder, ohne DATEI\n"
    "          oder mit -, die Standardeingabe) mit den Spalten MAK, EU, WGK und\n"
    "          R-Sätze und schreibt es mit den Spalten MAK-Text, WGK-Text,\n"
    "          R-Sätze-Text, MAK-Norm, WGK-Norm, R-Norm, QBW und Fehler aus.\n"
    "katalog   schreibt den eingebauten Katalog der R-Sätze als CSV.\n"
    "\n"
    "--dezimal Z       Dezimaltrennzeichen des Verzeichnisses und der Ausgabe.\n"
    "                  Ohne die Option liest bewerten Zahlen mit Punkt, wenn das\n"
    "                  Feldtrennzeichen ein Komma ist, sonst mit dem Dezimal-\n"
    "                  trennzeichen der Regionaleinstellungen; die Ausgabe folgt\n"
    "                  den Regionaleinstellungen.\n"
    "--trennzeichen Z  Feldtrennzeichen der CSV-Datei (Vorgabe ;), auch \\t für Tab\n"
    "--begruendung     fügt vor Fehler die Spalte Begründung an: was jede Achse\n"
    "                  bestimmt hat und was dabei überstimmt wurde\n"
    "\n"
    "MAK-Werte: Ein Verzeichnis schreibt Zahlen mit einem Dezimaltrennzeichen.\n"
    "Das andere Zeichen gilt nur als Tausendertrennung (mit Dezimalkomma sind\n"
    "1.200 = 1200 und 1.200,5 = 1200,5; mit Dezimalpunkt ist 1,200 = 1200). Jede\n"
    "andere Verwendung (0.5 oder 1.20 mit Dezimalkomma) ist ein Fehler der Zeile,\n"
    "nie eine Vermutung. Hinter der Zahl darf mg/m³ oder mg/m3 stehen; ppm,\n"
    "ml/m³ und Grenzen wie <0,1 sind Fehler der Zeile.\n"
    "\n"
    "Spalten und Werte (Groß- und Kleinschreibung und Leerzeichen zählen nicht):\n"
    "  MAK      MAK, MAK-Wert, MAK [mg/m³] oder AGW (MAK gilt, wenn beide da sind)\n"
    "  EU       EU, EU-Klasse: 0, 1, 2 oder 3 nach Richtlinie 67/548/EWG\n"
    "  WGK      WGK: 0, 1, 2, 3, auch \"WGK 2\"; nwg ist 0\n"
    "  R-Sätze  R-Sätze, R-Saetze, R-Satz: \"R11, R36/38\", \"R11 R36/38\",\n"
    "           \"R 11-36/38\" oder \"11-36-66-67\"\n"
    "Ein leeres Feld oder \"-\" ist keine Angabe. Zeilen ganz ohne Inhalt bleiben\n"
    "ohne Ergebnis; eine Zeile ohne MAK, EU, WGK und R-Sätze wird nicht bewertet.\n"
    "\n"
    "Rückgabewert: 0 alle Zeilen bewertet, 1 Zeilen mit Fehlern, 2 Aufruf-,\n"
    "Datei- oder Schreibfehler.\n";

int Aufruffehler(const QString& meldung)
{
    std::fprintf(stderr, "qbw: %s\n(qbw --help zeigt den Aufruf)\n", meldung.toUtf8().constData());
    return Nicht_Bewertbar;
}

// The parser's own texts are English; this says the same in German.
QString Parserfehler(const QCommandLineParser& parser)
{
    if (!parser.unknownOptionNames().isEmpty()) {
        const QString name = parser.unknownOptionNames().front();
        return "Unbekannte Option " + QString(name.size() == 1 ? "-" : "--") + name;
    }
    const QString text = parser.errorText();
    const qsizetype von = text.indexOf('\'');
    const qsizetype bis = text.lastIndexOf('\'');
    const QString option = von >= 0 && bis > von ? text.mid(von + 1, bis - von - 1) : QString();
    if (text.startsWith("Missing value"))
        return option + " braucht einen Wert";
    if (text.startsWith("Unexpected value"))
        return option.section('=', 0, 0) + " nimmt keinen Wert";
    return "Unverständlicher Aufruf";
}

class Fehlerausgabe : public Meldungen {
public:
    explicit Fehlerausgabe(const Dateiquelle& quelle) : quelle_(quelle) {}
    void Zeilenfehler(long zeile, std::string_view meldung) override
    {
        std::fprintf(stderr, "Zeile %ld: %.*s\n", zeile, static_cast<int>(meldung.size()), meldung.data());
    }
    void Fehler(std::string_view meldung) override
    {
        std::fprintf(stderr, "qbw: %.*s", static_cast<int>(meldung.size()), meldung.data());
        if (quelle_.Fehlernummer() != 0)
            std::fprintf(stderr, ": %s", Systemfehler(quelle_.Fehlernummer()).c_str());
        std::fputc('\n', stderr);
    }

private:
    const Dateiquelle& quelle_;
};

// A write that failed ends the program with 2; a reader that stopped early
// (EPIPE) needs no message.
int Ausgabefehler(const Dateisenke& senke)
{
    if (senke.Fehlernummer() != EPIPE)
        std::fprintf(stderr, "qbw: Die Ausgabe kann nicht geschrieben werden: %s\n",
                     Systemfehler(senke.Fehlernummer()).c_str());
    return Nicht_Bewertbar;
}

std::optional<char> Trennzeichen(QString wert)
{
    if (wert == "\\t" || wert == "tab")
        wert = "\t";
    if (wert.size() != 1 || wert.front().unicode() >= 0x80 || wert == "\"" || wert == "\n" || wert == "\r")
        return std::nullopt;
    return static_cast<char>(wert.front().unicode());
}

int Ausgeben(std::string_view text)
{
    Dateisenke aus(STDOUT_FILENO);
    return aus.Schreiben(text) ? 0 : Ausgabefehler(aus);
}

int Katalog(std::optional<char> dezimal)
{
    Dateisenke aus(STDOUT_FILENO);
    if (!KatalogSchreiben(aus, dezimal.value_or(Kerntrenner(Dezimaltrenner()))))
        return Ausgabefehler(aus);
    return 0;
}

int Bewerten(const QString& datei, Registeroptionen optionen)
{
    int fd = STDIN_FILENO;
    if (!datei.isEmpty() && datei != "-") {
        const QByteArray name = QFile::encodeName(datei);
        fd = ::open(name.constData(), O_RDONLY | O_CLOEXEC);
        struct stat info {};
        if (fd >= 0 && ::fstat(fd, &info) == 0 && S_ISDIR(info.st_mode)) {
            ::close(fd);
            fd = -1;
            errno = EISDIR;
        }
        if (fd < 0) {
            std::fprintf(stderr, "qbw: %s kann nicht gelesen werden: %s\n", name.constData(),
                         Systemfehler(errno).c_str());
            return Nicht_Bewertbar;
        }
    }
    Dateiquelle ein(fd);
    Dateisenke aus(STDOUT_FILENO);
    Fehlerausgabe meldungen(ein);
    const Ausgang ausgang = RegisterBewerten(ein, aus, meldungen, optionen);
    if (fd != STDIN_FILENO)
        ::close(fd);
    if (aus.Fehlernummer() != 0)
        return Ausgabefehler(aus);
    return ausgang;
}

} // namespace

int main(int argc, char* argv[])
{
    // Messages of a register with many bad rows go out in blocks.
    std::setvbuf(stderr, nullptr, _IOFBF, 1 << 16);

    QStringList argumente;
    for (int i = 0; i < argc; ++i)
        argumente << QString::fromLocal8Bit(argv[i]);

    QCommandLineParser parser;
    const QCommandLineOption hilfe(QStringList{"h", "help"});
    const QCommandLineOption version("version");
    const QCommandLineOption dezimal("dezimal", {}, "Z");
    const QCommandLineOption trennzeichen("trennzeichen", {}, "Z");
    const QCommandLineOption begruendung("begruendung");
    parser.addOptions({hilfe, version, dezimal, trennzeichen, begruendung});
    if (!parser.parse(argumente))
        return Aufruffehler(Parserfehler(parser));
    if (parser.isSet(hilfe))
        return Ausgeben(Hilfe);
    if (parser.isSet(version))
        return Ausgeben("qbw " QBW_VERSION "\n");

    QStringList rest = parser.positionalArguments();
    if (rest.isEmpty())
        return Aufruffehler("Befehl fehlt");
    const QString befehl = rest.takeFirst();

    std::optional<char> dezimalzeichen;
    if (parser.isSet(dezimal)) {
        const QString wert = parser.value(dezimal);
        if (wert != "," && wert != ".")
            return Aufruffehler("--dezimal nimmt , oder .");
        dezimalzeichen = wert.front().toLatin1();
    }

    if (befehl == "katalog") {
        for (const QCommandLineOption* nur_bewerten : {&trennzeichen, &begruendung})
            if (parser.isSet(*nur_bewerten))
                return Aufruffehler("katalog nimmt keine Option --" + nur_bewerten->names().front());
        if (!rest.isEmpty())
            return Aufruffehler("katalog nimmt keine Datei");
        return Katalog(dezimalzeichen);
    }
    if (befehl != "bewerten")
        return Aufruffehler("Unbekannter Befehl " + befehl);
    if (rest.size() > 1)
        return Aufruffehler("bewerten nimmt höchstens eine Datei");

    Registeroptionen optionen;
    if (parser.isSet(trennzeichen)) {
        const auto zeichen = Trennzeichen(parser.value(trennzeichen));
        if (!zeichen)
            return Aufruffehler("--trennzeichen nimmt ein einzelnes Zeichen");
        optionen.trenner = *zeichen;
    }
    const char regional = Kerntrenner(Dezimaltrenner());
    optionen.regel.zeichen = dezimalzeichen.value_or(DezimalVorgabe(optionen.trenner, regional));
    optionen.ausgabe = dezimalzeichen.value_or(regional);
    optionen.begruendung = parser.isSet(begruendung);
    const int ausgang = Bewerten(rest.value(0), optionen);
    std::fflush(stderr);
    return ausgang;
}
