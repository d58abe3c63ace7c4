// qbw: the calculator's evaluation for whole registers of substances.

#include "dateien/Datei.h"
#include "dateien/Laden.h"
#include "regional/Regional.h"
#include "register/Abschnittsweise.h"
#include "register/Katalog.h"
#include "register/Register.h"

#include <QCommandLineParser>
#include <QFile>
#include <QStringList>

#include <algorithm>
#include <csignal>
#include <cstdio>
#include <memory>
#include <optional>
#include <string>
#include <thread>
#include <unistd.h>

namespace {

constexpr const char* Hilfe =
    "Aufruf:\n"
    "  qbw bewerten [--dezimal , | --dezimal .] [--trennzeichen Z] [--begruendung] [--blatt NAME|N] [DATEI]\n"
    "  qbw katalog [--dezimal , | --dezimal .]\n"
    "  qbw --help | --version\n"
    "\n"
    "bewerten  liest ein Gefahrstoffverzeichnis als CSV oder Excel-Arbeitsmappe\n"
    "          (.xlsx; DATEI oder, ohne DATEI oder mit -, die Standardeingabe,\n"
    "          dort nur CSV) mit den Spalten MAK, EU, WGK und R-Sätze und\n"
    "          schreibt es als CSV mit den Spalten MAK-Text, WGK-Text,\n"
    "          R-Sätze-Text, MAK-Norm, WGK-Norm, R-Norm, QBW und Fehler aus.\n"
    "          Diese Spalten eines schon bewerteten Verzeichnisses werden ersetzt.\n"
    "katalog   schreibt den eingebauten Katalog der R-Sätze als CSV.\n"
    "\n"
    "--dezimal Z       Dezimaltrennzeichen des Verzeichnisses und der Ausgabe.\n"
    "                  Ohne die Option liest bewerten Zahlen mit Punkt, wenn das\n"
    "                  Feldtrennzeichen ein Komma ist. Sonst entscheiden die\n"
    "                  MAK-Werte der Datei selbst, wo einer nur mit einem der\n"
    "                  beiden Zeichen lesbar ist (2,5 oder 0,04 mit Komma, 0.5\n"
    "                  mit Punkt; bei Widerspruch die Mehrheit). Von der\n"
    "                  Standardeingabe, die nur einmal gelesen wird, und wo nichts\n"
    "                  entscheidet, gilt das Dezimaltrennzeichen der Regional-\n"
    "                  einstellungen. Die Ausgabe folgt den Regionaleinstellungen.\n"
    "--trennzeichen Z  Feldtrennzeichen der CSV-Datei (Vorgabe ;), auch \\t für Tab\n"
    "--begruendung     fügt vor Fehler die Spalte Begründung an: was jede Achse\n"
    "                  bestimmt hat und was dabei überstimmt wurde\n"
    "--blatt NAME|N    das Tabellenblatt einer Arbeitsmappe, nach Name oder\n"
    "                  Nummer (ab 1); ohne die Option das erste sichtbare Blatt,\n"
    "                  das die Spalten MAK, EU, WGK und R-Sätze hat\n"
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

// A write that failed ends the program with 2.
int Ausgabefehler(const std::string& grund)
{
    std::fprintf(stderr, "qbw: Die Ausgabe kann nicht geschrieben werden: %s\n", grund.c_str());
    return Nicht_Bewertbar;
}

void Zeilenfehler(long zeile, std::string_view meldung)
{
    std::fprintf(stderr, "Zeile %ld: %.*s\n", zeile, static_cast<int>(meldung.size()), meldung.data());
}

int Fehler(const std::string& meldung)
{
    std::fprintf(stderr, "qbw: %s\n", meldung.c_str());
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

// Standard output, unbuffered: the writers buffer themselves.
QFile& Ausgabe()
{
    static QFile aus;
    if (!aus.isOpen())
        aus.open(STDOUT_FILENO, QIODevice::WriteOnly | QIODevice::Unbuffered);
    return aus;
}

int Ausgeben(std::string_view text)
{
    Geraetesenke aus(Ausgabe());
    const Versuch<void> geschrieben = aus.Schreiben(text);
    return geschrieben ? 0 : Ausgabefehler(geschrieben.Meldung());
}

int Katalog(Dezimalzeichen dezimal)
{
    Geraetesenke aus(Ausgabe());
    if (const Versuch<void> geschrieben = Katalog_Schreiben(aus, dezimal); !geschrieben)
        return Ausgabefehler(geschrieben.Meldung());
    return 0;
}

struct Bewertungsauftrag {
    Registeroptionen optionen;
    std::optional<Dezimalzeichen> dezimal; // --dezimal
    Dezimalzeichen regional;
    QString blatt; // --blatt
};

// A workbook is read whole, as the register window reads it, then written
// as qbw writes a CSV register.
int Mappe_Bewerten(const QString& pfad, const Bewertungsauftrag& auftrag)
{
    Ladeauftrag laden;
    laden.pfad = pfad;
    laden.anzeige = auftrag.optionen.ausgabe;
    laden.dezimal = auftrag.dezimal;
    if (!auftrag.blatt.isEmpty()) {
        const Ladeergebnis blaetter = Laden(laden, [](double) { return false; });
        const auto gefunden = std::find_if(blaetter.blaetter.begin(), blaetter.blaetter.end(),
                                           [&](const Blattinfo& b) { return b.name == auftrag.blatt; });
        bool zahl = false;
        const int nummer = auftrag.blatt.toInt(&zahl);
        if (gefunden != blaetter.blaetter.end())
            laden.blatt = static_cast<int>(gefunden - blaetter.blaetter.begin());
        else if (zahl && nummer >= 1 && nummer <= blaetter.blaetter.size())
            laden.blatt = nummer - 1;
        else if (!blaetter.tabelle && blaetter.blaetter.isEmpty())
            return Fehler(blaetter.tabelle.Meldung());
        else
            return Fehler("Die Arbeitsmappe hat kein Tabellenblatt " + auftrag.blatt.toStdString());
    }
    const Ladeergebnis geladen = Laden(laden);
    if (!geladen.tabelle)
        return Fehler(geladen.tabelle.Meldung());
    const Registertabelle& tabelle = **geladen.tabelle;
    Geraetesenke aus(Ausgabe());
    Registerschreiber schreiber(aus, auftrag.optionen.trenner, auftrag.optionen.ausgabe, auftrag.optionen.begruendung);
    if (const Versuch<void> geschrieben = tabelle.Schreiben(schreiber); !geschrieben)
        return Ausgabefehler(geschrieben.Meldung());
    Ausgang ausgang = Alle_Bewertet;
    for (std::size_t zeile = 0; zeile < tabelle.Zeilen(); ++zeile) {
        if (tabelle.Zustand(zeile) != Zeilenergebnis::Art::Fehlerhaft)
            continue;
        Zeilenfehler(tabelle.Quellzeile(zeile), tabelle.Ergebnis(zeile, auftrag.optionen.ausgabe).fehler);
        ausgang = Zeilen_Fehlerhaft;
    }
    return ausgang;
}

int Bewerten(const QString& datei, Bewertungsauftrag auftrag)
{
    std::unique_ptr<QFile> ein;
    const bool standardeingabe = datei.isEmpty() || datei == "-";
    if (standardeingabe) {
        ein = std::make_unique<QFile>();
        ein->open(STDIN_FILENO, QIODevice::ReadOnly | QIODevice::Unbuffered);
    } else {
        Versuch<std::unique_ptr<QFile>> geoeffnet = Zum_Lesen_Oeffnen(datei, Dateiart::Strom);
        if (!geoeffnet)
            return Fehler(geoeffnet.Meldung());
        ein = std::move(*geoeffnet);
    }
    if (!ein->isSequential() && ein->peek(4) == QByteArray("PK\x03\x04", 4)) {
        if (standardeingabe)
            return Fehler("Eine Excel-Arbeitsmappe bitte als DATEI angeben, nicht auf der Standardeingabe");
        return Mappe_Bewerten(datei, auftrag);
    }
    if (!auftrag.blatt.isEmpty())
        return Fehler("--blatt gilt nur für Excel-Arbeitsmappen");

    // A file can be read twice: first for what its MAK values say of its
    // decimal separator and where its rows can be cut to be rated on all
    // cores. Standard input is read once, as it comes, whatever stands
    // behind it.
    Versuch<Registervorlauf> vorlauf = Registervorlauf{};
    const bool zweimal_lesbar = !standardeingabe && !ein->isSequential();
    const unsigned kerne = std::thread::hardware_concurrency();
    Dateibereiche bereiche(*ein);
    if (zweimal_lesbar)
        vorlauf = Vorlauf_In_Haelften(bereiche, static_cast<std::uint64_t>(ein->size()), auftrag.optionen.trenner);
    auftrag.optionen.regel.zeichen = Dezimal_Entscheiden(auftrag.dezimal, auftrag.optionen.trenner,
                                                         vorlauf ? &vorlauf->belege : nullptr, auftrag.regional)
                                         .zeichen;
    Geraetesenke aus(Ausgabe());
    Versuch<Ausgang> ausgang = Alle_Bewertet;
    if (zweimal_lesbar && vorlauf && vorlauf->abschnitte.size() > 1 && kerne > 1) {
        ausgang = Abschnittsweise_Bewerten(bereiche, vorlauf->abschnitte, aus, Zeilenfehler, auftrag.optionen, kerne);
    } else {
        Geraetequelle quelle(*ein);
        ausgang = Register_Bewerten(quelle, aus, Zeilenfehler, auftrag.optionen);
    }
    if (!ausgang) {
        // Which side failed: a failed write leaves its mark on the output.
        if (Ausgabe().error() != QFileDevice::NoError)
            return Ausgabefehler(ausgang.Meldung());
        return Fehler(ausgang.Meldung());
    }
    return *ausgang;
}

} // namespace

int main(int argc, char* argv[])
{
    // Messages of a register with many bad rows go out in blocks.
    std::setvbuf(stderr, nullptr, _IOFBF, 1 << 16);
    // A reader that stops early (| head) ends the program quietly, as it
    // ends any filter, even where the caller ignores the signal.
    std::signal(SIGPIPE, SIG_DFL);

    QStringList argumente;
    for (int i = 0; i < argc; ++i)
        argumente << QString::fromLocal8Bit(argv[i]);

    QCommandLineParser parser;
    const QCommandLineOption hilfe(QStringList{"h", "help"});
    const QCommandLineOption version("version");
    const QCommandLineOption dezimal("dezimal", {}, "Z");
    const QCommandLineOption trennzeichen("trennzeichen", {}, "Z");
    const QCommandLineOption begruendung("begruendung");
    const QCommandLineOption blatt("blatt", {}, "NAME");
    parser.addOptions({hilfe, version, dezimal, trennzeichen, begruendung, blatt});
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

    std::optional<Dezimalzeichen> dezimalzeichen;
    if (parser.isSet(dezimal)) {
        const QString wert = parser.value(dezimal);
        if (wert != "," && wert != ".")
            return Aufruffehler("--dezimal nimmt , oder .");
        dezimalzeichen = Dezimalzeichen(wert.front().toLatin1());
    }

    // Files are written and read in ASCII: a separator of another script
    // stands as a point in them.
    const Dezimalzeichen regional = Regionales_Dezimalzeichen().Fuer_Dateien();
    if (befehl == "katalog") {
        for (const QCommandLineOption* nur_bewerten : {&trennzeichen, &begruendung, &blatt})
            if (parser.isSet(*nur_bewerten))
                return Aufruffehler("katalog nimmt keine Option --" + nur_bewerten->names().front());
        if (!rest.isEmpty())
            return Aufruffehler("katalog nimmt keine Datei");
        return Katalog(dezimalzeichen.value_or(regional));
    }
    if (befehl != "bewerten")
        return Aufruffehler("Unbekannter Befehl " + befehl);
    if (rest.size() > 1)
        return Aufruffehler("bewerten nimmt höchstens eine Datei");

    Bewertungsauftrag auftrag;
    if (parser.isSet(trennzeichen)) {
        const auto zeichen = Trennzeichen(parser.value(trennzeichen));
        if (!zeichen)
            return Aufruffehler("--trennzeichen nimmt ein einzelnes Zeichen");
        auftrag.optionen.trenner = *zeichen;
    }
    auftrag.dezimal = dezimalzeichen;
    auftrag.regional = regional;
    auftrag.optionen.ausgabe = dezimalzeichen.value_or(regional);
    auftrag.optionen.begruendung = parser.isSet(begruendung);
    auftrag.blatt = parser.value(blatt);
    const int ausgang = Bewerten(rest.value(0), auftrag);
    std::fflush(stderr);
    return ausgang;
}
