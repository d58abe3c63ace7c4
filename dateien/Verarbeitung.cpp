#include "dateien/Verarbeitung.h"

#include "dateien/Format.h"
#include "dateien/In_Abschnitten.h"
#include "dateien/Mappenverarbeitung.h"
#include "dateien/Stromteiler.h"

#include <atomic>
#include <sys/stat.h>

namespace {

// The first pass of a register read twice is quick: a fifth of the way.
constexpr double Vorlaufanteil = 0.2;

// Reads the rows `leser` gives, rates each, its messages in the program's
// words, and hands it to `ziel`, until their end, a failed read, or `halt`.
Versuch<void> Zeilen_Weitergeben(Registerleser& leser, const Lesebefund& befund, Abschnittsziel& ziel,
                                 const std::atomic<bool>& halt)
{
    Rohzeile zeile;
    Zeilenergebnis ergebnis;
    for (std::size_t n = 1;; ++n) {
        const Versuch<bool> gelesen = leser.Naechste(zeile);
        if (!gelesen)
            return gelesen.Grund();
        if (!*gelesen || (n % 4096 == 0 && halt.load(std::memory_order_relaxed)))
            return {};
        Zeile_Bewerten(zeile, leser.Spaltenzuordnung(), befund.regel, ergebnis);
        ziel.Zeile(zeile, ergebnis);
    }
}

// A section read and rated: its rows as far as they could be read, and why
// not further.
struct Bewerteter_Abschnitt {
    std::unique_ptr<Abschnittsziel> ziel;
    std::optional<Fehlschlag> fehler;
};

// Rates the sections `geben` gives out on the plan's threads: each read by
// `lesen(nummer, abschnitt, halt)`, which gives the place from the sink its
// rows went to, and taken by the sink in order. What was read of a section
// before its read failed goes to the sink all the same. `genommen(nummer)`
// is asked after each; false stops the reading.
template <class Abschnitt, class Geben, class Lesen, class Genommen>
Versuch<void> In_Abschnitten_Verarbeiten(const Abschnittsplan& plan, Registersenke& senke, Geben&& geben, Lesen&& lesen,
                                         Genommen&& genommen)
{
    std::atomic<bool> halt = false;
    std::optional<Fehlschlag> fehler;
    In_Abschnitten<Bewerteter_Abschnitt>(
        plan.threads, plan.voraus, geben,
        [&](std::size_t nummer, Abschnitt abschnitt) { return lesen(nummer, abschnitt, halt); },
        [&](std::size_t nummer, Bewerteter_Abschnitt bewertet) {
            if (bewertet.ziel)
                if (Versuch<void> ok = senke.Nehmen(std::move(bewertet.ziel)); !ok && !bewertet.fehler)
                    bewertet.fehler = ok.Grund();
            fehler = bewertet.fehler;
            if (!fehler && !genommen(nummer))
                fehler = Fehlschlag{Fehlerart::Abgebrochen, {}};
            halt = fehler.has_value();
            return !halt;
        });
    if (fehler)
        return *fehler;
    return senke.Beenden();
}

// A section's rows read by `leser` into the sink's place for them.
Bewerteter_Abschnitt Abschnitt_Lesen(Registerleser& leser, const Lesebefund& befund, Registersenke& senke,
                                     const Abschnittsmass& mass, const std::atomic<bool>& halt)
{
    std::unique_ptr<Abschnittsziel> ziel = senke.Abschnitt(mass);
    const Versuch<void> gelesen = Zeilen_Weitergeben(leser, befund, *ziel, halt);
    return {std::move(ziel), gelesen ? std::nullopt : std::optional(gelesen.Grund())};
}

// A section of a file read twice, as its first pass found it.
struct Dateiabschnitt {
    std::size_t nummer;
    std::uint64_t groesse;
};

Versuch<void> Abschnitte_Verarbeiten(Csvvorbereitung& vorbereitet, std::uint64_t groesse, const Lesebefund& befund,
                                     const Leseauftrag& auftrag, Registersenke& senke, const Fortschritt& weiter)
{
    const std::vector<Abschnitt>& abschnitte = vorbereitet.vorlauf.abschnitte;
    const auto ende = [&](std::size_t nummer) {
        return nummer + 1 < abschnitte.size() ? abschnitte[nummer + 1].anfang : groesse;
    };
    const auto zeilen_bis = [&](std::size_t nummer) {
        return nummer + 1 < abschnitte.size() ? abschnitte[nummer + 1].datensaetze_davor
                                              : vorbereitet.vorlauf.datensaetze;
    };
    std::size_t naechster = 0;
    return In_Abschnitten_Verarbeiten<Dateiabschnitt>(
        auftrag.plan, senke,
        [&]() -> std::optional<Dateiabschnitt> {
            if (naechster == abschnitte.size())
                return std::nullopt;
            const std::size_t nummer = naechster++;
            return Dateiabschnitt{nummer, ende(nummer) - std::min(ende(nummer), abschnitte[nummer].anfang)};
        },
        [&](std::size_t nummer, const Dateiabschnitt& abschnitt, const std::atomic<bool>& halt) {
            const Abschnitt& anfang = abschnitte[nummer];
            const std::unique_ptr<Quelle> bytes = vorbereitet.bytes->Bereich(
                anfang.anfang, nummer + 1 < abschnitte.size() ? abschnitte[nummer + 1].anfang : Bereichsquelle::Ende);
            Csv_Zeilenquelle zeilen(*bytes, befund.trenner, anfang.zeile);
            Registerleser leser(zeilen, Quellform::Csv, vorbereitet.vorlauf.kopf);
            const Abschnittsmass mass{nummer, abschnitt.groesse, anfang.datensaetze_davor,
                                      zeilen_bis(nummer) - anfang.datensaetze_davor,
                                      anfang.anfang - abschnitte.front().anfang};
            return Abschnitt_Lesen(leser, befund, senke, mass, halt);
        },
        [&](std::size_t nummer) {
            const double gelesen = groesse ? static_cast<double>(ende(nummer)) / static_cast<double>(groesse) : 1.0;
            return !weiter || weiter(Vorlaufanteil + (1 - Vorlaufanteil) * std::min(1.0, gelesen));
        });
}

// The bytes a stream has at first, at most Vorschaugroesse.
Versuch<std::string> Vorschau_Lesen(Quelle& strom)
{
    std::string vorschau;
    vorschau.reserve(Vorschaugroesse);
    if (const Versuch<bool> gelesen = Lesen_Bis(strom, vorschau, Vorschaugroesse); !gelesen)
        return gelesen.Grund();
    return vorschau;
}

Versuch<void> Strom_Abschnitte(Quelle& strom, Csvvorbereitung& vorbereitet, const Lesebefund& befund,
                               const Leseauftrag& auftrag, Registersenke& senke)
{
    Stromteiler teiler(std::move(vorbereitet.vorschau), vorbereitet.datenanfang, vorbereitet.erste_zeile, strom,
                       befund.trenner, auftrag.plan.groesse);
    return In_Abschnitten_Verarbeiten<Stromabschnitt>(
        auftrag.plan, senke, [&teiler] { return teiler.Naechster(); },
        [&](std::size_t nummer, const Stromabschnitt& abschnitt, const std::atomic<bool>& halt) {
            if (abschnitt.fehler)
                return Bewerteter_Abschnitt{nullptr, abschnitt.fehler};
            Speicherquelle bytes(abschnitt.text);
            Csv_Zeilenquelle zeilen(bytes, befund.trenner, abschnitt.zeile);
            Registerleser leser(zeilen, Quellform::Csv, vorbereitet.vorlauf.kopf);
            return Abschnitt_Lesen(leser, befund, senke, {nummer, abschnitt.groesse}, halt);
        },
        [](std::size_t) { return true; });
}

Lesebefund Gescheitert(Fehlschlag fehlschlag)
{
    Lesebefund befund;
    befund.gelesen = std::move(fehlschlag);
    return befund;
}

// A register the program writes to is not read: that would read what it
// writes, without end.
Versuch<void> Nicht_Die_Ausgabe(const QFile& ein, const Leseauftrag& auftrag)
{
    struct stat eingabe {};
    struct stat ausgabe {};
    if (auftrag.ausgabe < 0 || ::fstat(ein.handle(), &eingabe) != 0 || ::fstat(auftrag.ausgabe, &ausgabe) != 0)
        return {};
    if (!S_ISREG(eingabe.st_mode) || eingabe.st_dev != ausgabe.st_dev || eingabe.st_ino != ausgabe.st_ino)
        return {};
    const std::string name = auftrag.pfad.isEmpty() ? "Die Standardeingabe" : "„" + auftrag.pfad.toStdString() + "“";
    return Fehlschlag{Fehlerart::Eingabe_Ist_Ausgabe,
                      name + " ist zugleich die Ausgabe; bitte in eine andere Datei schreiben"};
}

// What the file is, and whether it may be read as asked.
Versuch<Dateiformat> Pruefen(QFile& datei, const Leseauftrag& auftrag)
{
    if (const Versuch<void> getrennt = Nicht_Die_Ausgabe(datei, auftrag); !getrennt)
        return getrennt.Grund();
    Versuch<Dateiformat> format = Format_Erkennen(datei, auftrag.pfad);
    if (!format)
        return format;
    if (*format == Dateiformat::Arbeitsmappe && auftrag.pfad.isEmpty())
        return Fehlschlag{Fehlerart::Keine_Datei,
                          "Eine Excel-Arbeitsmappe bitte als Datei angeben, nicht auf der Standardeingabe"};
    if (*format == Dateiformat::Csv && !auftrag.blattname.isEmpty())
        return Fehlschlag{Fehlerart::Keine_Mappe, "Ein Tabellenblatt gibt es nur in einer Excel-Arbeitsmappe"};
    return format;
}

Lesebefund Csv_Verarbeiten(QFile& datei, const Leseauftrag& auftrag, Registersenke& senke, const Fortschritt& weiter)
{
    // Standard input is read once, whatever stands behind it; so is UTF-16,
    // read whole and then as the UTF-8 it stands for.
    if (!datei.isSequential() && !auftrag.pfad.isEmpty() && !Ist_Utf16(datei.peek(2).toStdString()))
        return Bereiche_Verarbeiten(std::make_unique<Dateibereiche>(datei, auftrag.pfad),
                                    static_cast<std::uint64_t>(datei.size()), false, auftrag, senke, weiter);
    Geraetequelle strom(datei);
    return Strom_Verarbeiten(strom, auftrag, senke, weiter);
}

} // namespace

Lesebefund Bereiche_Verarbeiten(std::unique_ptr<Bereichsquelle> bytes, std::uint64_t groesse, bool utf16,
                                const Leseauftrag& auftrag, Registersenke& senke, const Fortschritt& weiter)
{
    Lesebefund befund;
    bool abgebrochen = false;
    Versuch<Csvvorbereitung> vorbereitet =
        Bereiche_Vorbereiten(std::move(bytes), groesse, utf16, auftrag, befund, [&](double anteil) {
            abgebrochen = weiter && !weiter(Vorlaufanteil * anteil);
            return !abgebrochen;
        });
    if (abgebrochen)
        befund.gelesen = Fehlschlag{Fehlerart::Abgebrochen, {}};
    else if (!vorbereitet)
        befund.gelesen = vorbereitet.Grund();
    else if (befund.gelesen = senke.Beginnen(befund); befund.gelesen)
        befund.gelesen = Abschnitte_Verarbeiten(*vorbereitet, groesse, befund, auftrag, senke, weiter);
    return befund;
}

Lesebefund Strom_Verarbeiten(Quelle& strom, const Leseauftrag& auftrag, Registersenke& senke, const Fortschritt& weiter)
{
    Lesebefund befund;
    Versuch<std::string> vorschau = Vorschau_Lesen(strom);
    if (!vorschau)
        return Gescheitert(vorschau.Grund());
    if (Ist_Utf16(*vorschau)) {
        if (const Versuch<bool> ganz = Lesen_Bis(strom, *vorschau, std::string::npos); !ganz)
            return Gescheitert(ganz.Grund());
        const std::string text = Utf16_Als_Utf8(*vorschau);
        return Bereiche_Verarbeiten(std::make_unique<Textbereiche>(text), text.size(), true, auftrag, senke, weiter);
    }
    Versuch<Csvvorbereitung> vorbereitet = Vorschau_Vorbereiten(std::move(*vorschau), auftrag, befund);
    if (!vorbereitet)
        befund.gelesen = vorbereitet.Grund();
    else if (befund.gelesen = senke.Beginnen(befund); befund.gelesen)
        befund.gelesen = Strom_Abschnitte(strom, *vorbereitet, befund, auftrag, senke);
    return befund;
}

Lesebefund Register_Verarbeiten(const Leseauftrag& auftrag, Registersenke& senke, const Fortschritt& weiter)
{
    Versuch<std::unique_ptr<QFile>> datei =
        auftrag.pfad.isEmpty() ? Standardeingabe_Oeffnen() : Zum_Lesen_Oeffnen(auftrag.pfad, auftrag.art);
    if (!datei)
        return Gescheitert(datei.Grund());
    QFile& ein = **datei;
    const Dateistand anfangs = Stand_Von(ein);
    Versuch<Dateiformat> format = Pruefen(ein, auftrag);
    if (!format)
        return Gescheitert(format.Grund());
    Lesebefund befund = *format == Dateiformat::Arbeitsmappe ? Mappe_Verarbeiten(ein, auftrag, senke, weiter)
                                                             : Csv_Verarbeiten(ein, auftrag, senke, weiter);
    // A file another program wrote meanwhile gives no register of half the
    // one and half the other: said once, whatever reading stopped on it.
    if (const Versuch<void> unveraendert = Unveraendert(ein, anfangs, auftrag.pfad);
        !unveraendert && !ein.isSequential())
        befund.gelesen = unveraendert.Grund();
    return befund;
}
