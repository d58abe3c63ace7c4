// qbw: the calculator's evaluation for whole registers of substances.

#include "cli/Hilfetext.h"
#include "cli/Vergleichstext.h"
#include "dateien/Csv_Ausgabe.h"
#include "dateien/Datei.h"
#include "dateien/Laden.h"
#include "regional/Kerne.h"
#include "regional/Regional.h"
#include "register/Katalog.h"
#include "register/Zeilenwahl.h"

#include <QCommandLineParser>
#include <QFile>
#include <QStringList>

#include <algorithm>
#include <csignal>
#include <cstdio>
#include <memory>
#include <optional>
#include <string>

#include <unistd.h>

namespace {

enum Ausgang { Alle_Bewertet = 0, Zeilen_Fehlerhaft = 1, Nicht_Bewertbar = 2 };

// The memory the sections of a register being rated take at most: the
// output of each waits for those before it.
constexpr std::uint64_t Abschnittsspeicher = std::uint64_t{12} << 20;

// For mistakes in the command line itself, hence the pointer to --help. It does not exit: main
// returns the value it gives.
int Aufruffehler(const QString& meldung)
{
    std::fprintf(stderr, "qbw: %s\n(qbw --help zeigt den Aufruf)\n", meldung.toUtf8().constData());
    return Nicht_Bewertbar;
}

// The parser's own texts are English; this says the same in German.
QString Parserfehler(const QCommandLineParser& parser)
{
    // The parser lists unknown options without their dashes, so they are put back by length: "x"
    // is shown as -x, "foo" as --foo. Only the first unknown option is named.
    if (!parser.unknownOptionNames().isEmpty()) {
        const QString name = parser.unknownOptionNames().front();
        return "Unbekannte Option " + QString(name.size() == 1 ? "-" : "--") + name;
    }
    // What remains can be told only from the wording of the parser's message. The option is the
    // text between the first and the last apostrophe; a wording that matches neither start below
    // ends in the general message.
    const QString text = parser.errorText();
    const qsizetype von = text.indexOf('\'');
    const qsizetype bis = text.lastIndexOf('\'');
    const QString option = von >= 0 && bis > von ? text.mid(von + 1, bis - von - 1) : QString();
    if (text.startsWith("Missing value"))
        return option + " braucht einen Wert";
    // Here the quoted text is the whole argument, so it is cut at the equals sign: "--help=3" is
    // reported as --help.
    if (text.startsWith("Unexpected value"))
        return option.section('=', 0, 0) + " nimmt keinen Wert";
    return "Unverständlicher Aufruf";
}

// Messages go out whole, whatever bytes they hold.
void Melden(std::string_view anfang, std::string_view meldung)
{
    std::fwrite(anfang.data(), 1, anfang.size(), stderr);
    std::fwrite(meldung.data(), 1, meldung.size(), stderr);
    std::fputc('\n', stderr);
}

// A write that failed ends the program with 2.
int Ausgabefehler(const std::string& grund)
{
    Melden("qbw: Die Ausgabe kann nicht geschrieben werden: ", grund);
    return Nicht_Bewertbar;
}

void Zeilenfehler(long zeile, std::string_view meldung)
{
    Melden("Zeile " + std::to_string(zeile) + ": ", meldung);
}

// Once, before the rows: which inputs the register has no column for, so
// that an empty one is not taken for a substance without that hazard.
void Fehlende_Spalten_Melden(const std::vector<std::string>& kopf, const Spalten& spalten)
{
    std::string fehlend;
    for (const std::string& angabe : Fehlende_Angaben(spalten, kopf))
        fehlend += (fehlend.empty() ? "" : ", ") + angabe;
    if (!fehlend.empty())
        Melden("qbw: Ohne Spalte im Verzeichnis, in jeder Zeile leer: ", fehlend);
}

// The option that reads a register by the other convention, as the rows'
// messages name it.
std::string_view Dezimaloption(Dezimalzeichen andere)
{
    return andere.Ist('.') ? "--dezimal ." : "--dezimal ,";
}

int Fehler(const std::string& meldung)
{
    Melden("qbw: ", meldung);
    return Nicht_Bewertbar;
}

// What failed, in qbw's words: the output is the only thing it writes, a
// worksheet is asked for with --blatt, a column assigned with --spalte.
int Fehler(const Fehlschlag& fehlschlag)
{
    if (fehlschlag.art == Fehlerart::Schreiben)
        return Ausgabefehler(fehlschlag.meldung);
    if (fehlschlag.art == Fehlerart::Keine_Mappe)
        return Fehler("--blatt gilt nur für Excel-Arbeitsmappen");
    if (fehlschlag.art == Fehlerart::Fehlende_Spalte)
        return Fehler(fehlschlag.meldung + (fehlschlag.meldung.ends_with('.') ? " " : ". ") +
                      "Zuordnen lässt sich eine Spalte mit --spalte ROLLE=KOPF, nach ihrer Stelle mit --spalte "
                      "ROLLE=#3 oder ROLLE=C");
    return Fehler(fehlschlag.meldung);
}

// Gives the field separator as one ASCII character. A backslash followed by t, as typed in a
// shell, and the word "tab" both stand for the tab.
std::optional<char> Trennzeichen(QString wert)
{
    if (wert == "\\t" || wert == "tab")
        wert = "\t";
    // An empty value fails the size check. Characters from 0x80 on would not fit the single byte
    // returned, and the quote and the line breaks already have a meaning of their own in CSV.
    if (wert.size() != 1 || wert.front().unicode() >= 0x80 || wert == "\"" || wert == "\n" || wert == "\r")
        return std::nullopt;
    return static_cast<char>(wert.front().unicode());
}

// Standard output, unbuffered: the writers buffer themselves.
QFile& Ausgabe()
{
    // One object for the whole program, opened on the first call. Csv_Bewerten relies on getting
    // the same one back when it asks for the error a failed write has left.
    static QFile aus;
    if (!aus.isOpen())
        aus.open(STDOUT_FILENO, QIODevice::WriteOnly | QIODevice::Unbuffered);
    return aus;
}

// Help and version take the same way out as the registers, so a failed write, on a full disk for
// instance, also ends in 2 and not in a silent 0.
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

// --spalte ROLLE=KOPF: the column named KOPF in the header holds ROLLE; an
// empty KOPF, that the register has no such column.
Versuch<void> Spalte_Lesen(const QString& zuordnung, Spaltenwahl& wahl)
{
    const qsizetype gleich = zuordnung.indexOf('=');
    const std::optional<Rolle> rolle = gleich < 0 ? std::nullopt : Rolle_Von(zuordnung.left(gleich).toStdString());
    if (!rolle) {
        std::string rollen;
        for (const Rolle r : Alle_Rollen)
            rollen += (rollen.empty() ? "" : ", ") + std::string(Rollenwort(r));
        return Fehlschlag{Fehlerart::Ungueltig,
                          "--spalte nimmt ROLLE=KOPF, etwa MAK=Grenzwert; ROLLE ist eine von " + rollen};
    }
    // "#3": the third column, whatever its name.
    const QString kopf = zuordnung.mid(gleich + 1).trimmed();
    bool zahl = false;
    const int nummer = kopf.startsWith('#') ? kopf.mid(1).toInt(&zahl) : 0;
    if (kopf.startsWith('#') && (!zahl || nummer < 1))
        return Fehlschlag{Fehlerart::Ungueltig, "--spalte " + zuordnung.left(gleich).toStdString() +
                                                    "=#N nimmt die Nummer einer Spalte, gezählt ab 1"};
    wahl[*rolle] = zahl ? Spaltenangabe({}, static_cast<std::size_t>(nummer - 1)) : Spaltenangabe(kopf.toStdString());
    return {};
}

// A register rated, in qbw's words: its rows out as CSV, what it lacks and
// each row that could not be rated on standard error.
int Bewerten(const Leseauftrag& lesen, bool begruendung)
{
    Geraetesenke aus(Ausgabe());
    Csv_Ausgabe senke(
        aus, begruendung, [](const Registerkopf& kopf) { Fehlende_Spalten_Melden(kopf.namen, kopf.spalten); },
        Zeilenfehler);
    const Lesebefund befund = Register_Verarbeiten(lesen, senke);
    if (!befund.gelesen)
        return Fehler(befund.gelesen.Grund());
    return senke.Fehlerhafte() > 0 ? Zeilen_Fehlerhaft : Alle_Bewertet;
}

// The substitution check of rows chosen by name, CAS number or row.
int Vergleichen(const Leseauftrag& auftrag, const QString& stoff, const QStringList& ersatz, Dezimalzeichen dezimal)
{
    const Ladeergebnis geladen = Laden(auftrag);
    if (!geladen.tabelle)
        return Fehler(geladen.tabelle.Grund());
    const Registertabelle& tabelle = **geladen.tabelle;
    std::vector<std::size_t> zeilen;
    for (const QString& wer : QStringList{stoff} + ersatz) {
        const Versuch<std::size_t> zeile = Zeile_Suchen(tabelle, wer.toStdString());
        if (!zeile)
            return Fehler(zeile.Meldung());
        zeilen.push_back(*zeile);
    }
    if (const int ausgabe = Ausgeben(Vergleichstext(tabelle, zeilen, dezimal)); ausgabe != 0)
        return ausgabe;
    const bool alle_bewertet = std::all_of(zeilen.begin(), zeilen.end(), [&](std::size_t zeile) {
        return tabelle.Zustand(zeile) == Zeilenergebnis::Art::Bewertet;
    });
    return alle_bewertet ? Alle_Bewertet : Zeilen_Fehlerhaft;
}

// qbw's options.
struct Optionen {
    QCommandLineOption hilfe{QStringList{"h", "help"}};
    QCommandLineOption version{"version"};
    QCommandLineOption dezimal{"dezimal", {}, "Z"};
    QCommandLineOption trennzeichen{"trennzeichen", {}, "Z"};
    QCommandLineOption begruendung{"begruendung"};
    QCommandLineOption blatt{"blatt", {}, "NAME"};
    QCommandLineOption spalte{"spalte", {}, "ROLLE=KOPF"};
    QCommandLineOption stoff{"stoff", {}, "STOFF"};
    QCommandLineOption ersatz{"ersatz", {}, "STOFF"};
};

// The register `datei` as the options say to read it, in qbw's words where
// it writes: the convention chosen (`gewaehlt`), else told by the register,
// else the regional one (`anzeige`). Fails, saying why, where an option will
// not do.
Versuch<Leseauftrag> Auftrag(const QCommandLineParser& parser, const Optionen& o, const QString& datei,
                             std::optional<Dezimalzeichen> gewaehlt, Dezimalzeichen anzeige)
{
    Leseauftrag auftrag;
    auftrag.trenner_erkennen = false;
    if (parser.isSet(o.trennzeichen)) {
        const auto zeichen = Trennzeichen(parser.value(o.trennzeichen));
        if (!zeichen)
            return Fehlschlag{Fehlerart::Ungueltig, "--trennzeichen nimmt ein einzelnes Zeichen"};
        auftrag.trenner = *zeichen;
    }
    for (const QString& zuordnung : parser.values(o.spalte))
        if (const Versuch<void> gelesen = Spalte_Lesen(zuordnung, auftrag.spalten); !gelesen)
            return gelesen.Grund();
    auftrag.pfad = datei == "-" ? QString() : datei;
    auftrag.gewaehlte_konvention = gewaehlt;
    auftrag.anzeige = anzeige;
    auftrag.blattname = parser.value(o.blatt);
    auftrag.umschalthinweis = Dezimaloption;
    auftrag.trenner_option = "--trennzeichen";
    auftrag.plan = Abschnitte_Planen(Nutzbare_Kerne(), Abschnittsspeicher);
    return auftrag;
}

// What a command is given that it does not take; empty where it takes all.
QString Falsch_Fuer(const QString& befehl, const QCommandLineParser& parser, const Optionen& o,
                    const QStringList& dateien)
{
    const bool vergleich = befehl == "vergleichen";
    if (dateien.size() > 1)
        return befehl + " nimmt höchstens eine Datei";
    if (!vergleich && (parser.isSet(o.stoff) || parser.isSet(o.ersatz)))
        return "--stoff und --ersatz gelten für vergleichen";
    if (vergleich && parser.isSet(o.begruendung))
        return "vergleichen nimmt keine Option --begruendung";
    if (vergleich && (dateien.isEmpty() || dateien.front() == "-"))
        return "vergleichen braucht das Verzeichnis als DATEI";
    if (vergleich && (parser.values(o.stoff).size() != 1 || !parser.isSet(o.ersatz)))
        return "vergleichen braucht einmal --stoff und mindestens einmal --ersatz";
    return {};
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
    const Optionen o;
    parser.addOptions(
        {o.hilfe, o.version, o.dezimal, o.trennzeichen, o.begruendung, o.blatt, o.spalte, o.stoff, o.ersatz});
    if (!parser.parse(argumente))
        return Aufruffehler(Parserfehler(parser));
    if (parser.isSet(o.hilfe))
        return Ausgeben(Hilfe);
    if (parser.isSet(o.version))
        return Ausgeben("qbw " QBW_VERSION "\n");

    QStringList rest = parser.positionalArguments();
    if (rest.isEmpty())
        return Aufruffehler("Befehl fehlt");
    const QString befehl = rest.takeFirst();

    std::optional<Dezimalzeichen> dezimalzeichen;
    if (parser.isSet(o.dezimal)) {
        const QString wert = parser.value(o.dezimal);
        if (wert != "," && wert != ".")
            return Aufruffehler("--dezimal nimmt , oder .");
        dezimalzeichen = Dezimalzeichen(wert.front().toLatin1());
    }

    // Files are written and read in ASCII: a separator of another script
    // stands as a point in them.
    const Dezimalzeichen regional = Regionales_Dezimalzeichen().Fuer_Dateien();
    if (befehl == "katalog") {
        for (const QCommandLineOption* nur_bewerten :
             {&o.trennzeichen, &o.begruendung, &o.blatt, &o.spalte, &o.stoff, &o.ersatz})
            if (parser.isSet(*nur_bewerten))
                return Aufruffehler("katalog nimmt keine Option --" + nur_bewerten->names().front());
        if (!rest.isEmpty())
            return Aufruffehler("katalog nimmt keine Datei");
        return Katalog(dezimalzeichen.value_or(regional));
    }
    if (befehl != "bewerten" && befehl != "vergleichen")
        return Aufruffehler("Unbekannter Befehl " + befehl);
    if (const QString falsch = Falsch_Fuer(befehl, parser, o, rest); !falsch.isEmpty())
        return Aufruffehler(falsch);

    // The results are written as the register writes its numbers: rated
    // again, the output reads the same under any locale.
    Versuch<Leseauftrag> auftrag = Auftrag(parser, o, rest.value(0), dezimalzeichen, dezimalzeichen.value_or(regional));
    if (!auftrag)
        return Aufruffehler(QString::fromStdString(auftrag.Meldung()));
    int ausgang = Alle_Bewertet;
    if (befehl == "vergleichen") {
        ausgang = Vergleichen(*auftrag, parser.value(o.stoff), parser.values(o.ersatz), auftrag->anzeige);
    } else {
        auftrag->art = Dateiart::Strom;
        auftrag->ausgabe = STDOUT_FILENO;
        ausgang = Bewerten(*auftrag, parser.isSet(o.begruendung));
    }
    std::fflush(stderr);
    return ausgang;
}
