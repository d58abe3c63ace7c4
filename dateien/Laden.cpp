#include "dateien/Laden.h"

#include "dateien/Abschnittsweise.h"
#include "dateien/Datei.h"
#include "dateien/Format.h"
#include "dateien/In_Abschnitten.h"

#include <atomic>
#include <cmath>
#include <cstdint>
#include <mutex>
#include <sys/mman.h>
#include <thread>
#include <unistd.h>

namespace {

// A large register fills a hundred megabytes and more of fresh memory; page
// by page the kernel is slow to hand it out (on virtual machines several
// times slower than reading and rating), in huge pages it is not.
void Grosse_Seiten(void* anfang, std::size_t laenge)
{
    // madvise takes whole pages: from the first page boundary in the block.
    const auto seite = static_cast<std::size_t>(sysconf(_SC_PAGESIZE));
    char* const block = static_cast<char*>(anfang);
    const std::size_t versatz = (seite - reinterpret_cast<std::uintptr_t>(block) % seite) % seite;
    if (laenge > versatz)
        madvise(block + versatz, laenge - versatz, MADV_HUGEPAGE);
}

// Tables for the sections of a register, each used again once the whole has
// taken its rows over: the sections of a large register then need no fresh
// memory each, which the system hands out slowly (see Grosse_Seiten).
class Abschnittstabellen {
public:
    Abschnittstabellen(const Registerkopf& kopf, const Dezimalregel& regel) : kopf_(kopf), regel_(regel) {}

    Registertabelle Nehmen()
    {
        const std::lock_guard sperre(mutex_);
        if (frei_.empty())
            return {kopf_.namen, kopf_.spalten, regel_};
        Registertabelle tabelle = std::move(frei_.back());
        frei_.pop_back();
        return tabelle;
    }

    void Zuruecklegen(Registertabelle tabelle)
    {
        tabelle.Leeren();
        const std::lock_guard sperre(mutex_);
        frei_.push_back(std::move(tabelle));
    }

private:
    const Registerkopf& kopf_;
    const Dezimalregel& regel_;
    std::mutex mutex_;
    std::vector<Registertabelle> frei_;
};

// A CSV file is read twice: once for its header, the evidence of its decimal
// separator and where its rows can be cut, then section by section on all
// cores, each into a table of its own, which the whole takes over in order.
void Csv_Laden(QFile& datei, const Leseauftrag& auftrag, const Fortschritt& weiter, Ladeergebnis& ergebnis)
{
    // The first pass is quick: a fifth of the way.
    constexpr double Vorlaufanteil = 0.2;
    bool abgebrochen = false;
    const auto gefragt = [&](double bisher) {
        abgebrochen = abgebrochen || (weiter && !weiter(bisher));
        return !abgebrochen;
    };
    Versuch<Csvvorbereitung> vorbereitet =
        Csv_Vorbereiten(datei, auftrag, [&](double anteil) { return gefragt(Vorlaufanteil * anteil); });
    if (abgebrochen)
        return;
    if (!vorbereitet) {
        ergebnis.tabelle = vorbereitet.Grund();
        return;
    }
    ergebnis.trenner = vorbereitet->trenner;
    ergebnis.dezimal = vorbereitet->dezimal;
    const Registervorlauf& vorlauf = *vorbereitet->vorlauf;
    Bereichsquelle& bereiche = *vorbereitet->bytes;
    const std::uint64_t groesse = vorbereitet->groesse;
    const Dezimalregel regel = Regel(auftrag, ergebnis.dezimal);
    // A CSV register holds its text about once.
    Registertabelle tabelle(vorlauf.kopf.namen, vorlauf.kopf.spalten, regel);
    tabelle.Reservieren(groesse, vorlauf.datensaetze, &Grosse_Seiten);

    std::atomic<bool> halt = false;
    std::optional<Fehlschlag> fehler;
    const std::vector<Abschnitt>& abschnitte = vorlauf.abschnitte;
    const auto ende = [&](std::size_t nummer) {
        return nummer + 1 < abschnitte.size() ? abschnitte[nummer + 1].anfang : groesse;
    };
    const auto anteil = [groesse](std::uint64_t bytes) {
        return groesse ? std::min(1.0, static_cast<double>(bytes) / static_cast<double>(groesse)) : 0.0;
    };
    Abschnittstabellen abschnittstabellen(vorlauf.kopf, regel);
    In_Abschnitten<Versuch<Registertabelle>>(
        abschnitte.size(), auftrag.plan.threads, auftrag.plan.voraus,
        [&](std::size_t nummer) -> Versuch<Registertabelle> {
            Abschnittsleser leser(bereiche, abschnitte, nummer, ergebnis.trenner, vorlauf.kopf);
            Registertabelle zeilen = abschnittstabellen.Nehmen();
            zeilen.Reservieren(ende(nummer) - std::min(ende(nummer), abschnitte[nummer].anfang));
            const Versuch<void> gelesen = Zeilen_Lesen(leser.Leser(), zeilen, nullptr, [&halt](std::uint64_t) {
                return !halt.load(std::memory_order_relaxed);
            });
            if (!gelesen)
                return gelesen.Grund();
            return zeilen;
        },
        [&](std::size_t nummer, Versuch<Registertabelle> abschnitt) {
            if (!abschnitt) {
                fehler = abschnitt.Grund();
            } else {
                tabelle.Anhaengen(*abschnitt);
                abschnittstabellen.Zuruecklegen(std::move(*abschnitt));
                gefragt(Vorlaufanteil + (1 - Vorlaufanteil) * anteil(ende(nummer)));
            }
            halt = fehler || abgebrochen;
            return !halt;
        });
    if (abgebrochen)
        return;
    if (fehler)
        ergebnis.tabelle = *fehler;
    else
        ergebnis.tabelle = std::make_shared<Registertabelle>(std::move(tabelle));
}

// The rows of a worksheet tell the register's convention only as they are
// read: they are stored first, then rated once it is decided.
void Blatt_Laden(Registerleser& leser, const Leseauftrag& auftrag, std::uint64_t groesse, const Fortschritt& weiter,
                 Ladeergebnis& ergebnis)
{
    bool abgebrochen = false;
    Dezimalbelege belege;
    Versuch<Registertabelle> gelesen = Tabelle_Lesen(
        leser, std::nullopt, belege,
        [&](std::uint64_t verbraucht) {
            const double anteil = groesse ? std::min(1.0, static_cast<double>(verbraucht) / groesse) : 0.0;
            abgebrochen = weiter && !weiter(anteil);
            return !abgebrochen;
        },
        0, &Grosse_Seiten);
    if (!gelesen) {
        ergebnis.tabelle = gelesen.Grund();
        return;
    }
    if (abgebrochen)
        return;
    // A workbook has no field separator; its number cells need no
    // convention.
    ergebnis.dezimal = Konvention_Entscheiden(auftrag, ';', &belege);
    gelesen->Bewerten(Regel(auftrag, ergebnis.dezimal));
    ergebnis.tabelle = std::make_shared<Registertabelle>(std::move(*gelesen));
}

// The row of a worksheet that would be its header: the first of its first
// rows with two cells filled (a title above it has one).
std::optional<std::vector<std::string>> Blatt_Kopfzeile(Arbeitsmappe& mappe, int blatt, const Leseauftrag& auftrag)
{
    constexpr int Hoechstens = 50;
    std::unique_ptr<Blattquelle> quelle = mappe.Blatt(blatt, auftrag.anzeige.Fuer_Dateien());
    Rohzeile zeile;
    for (int i = 0; i < Hoechstens; ++i) {
        const Versuch<bool> gelesen = quelle->Naechste(zeile);
        if (!gelesen || !*gelesen)
            break;
        if (std::count_if(zeile.felder.begin(), zeile.felder.end(), [](std::string_view f) { return !f.empty(); }) >= 2)
            return std::vector<std::string>(zeile.felder.begin(), zeile.felder.end());
    }
    return std::nullopt;
}

// Where a register lacks a column: the header it has, for the user to say
// which column holds what.
void Kopfzeile_Angeben(const std::optional<std::vector<std::string>>& kopf, const Leseauftrag& auftrag,
                       Ladeergebnis& ergebnis)
{
    if (!kopf)
        return;
    const std::vector<std::string_view> namen(kopf->begin(), kopf->end());
    if (!Spalten_Finden(namen, auftrag.spalten))
        ergebnis.kopfzeile = *kopf;
}

void Mappe_Laden(QFile& datei, const Leseauftrag& auftrag, const Fortschritt& weiter, Ladeergebnis& ergebnis)
{
    const auto nicht_abgebrochen = [&weiter] { return !weiter || weiter(0.0); };
    Versuch<std::unique_ptr<Arbeitsmappe>> mappe = Arbeitsmappe::Oeffnen(datei, nicht_abgebrochen);
    if (!mappe) {
        ergebnis.tabelle = mappe.Grund();
        return;
    }
    ergebnis.blaetter = (*mappe)->Blaetter();
    if (!nicht_abgebrochen())
        return;

    // The sheet chosen; else the first visible one whose header holds the
    // rated columns (a cover sheet or an old, hidden register may come
    // first).
    std::vector<int> versuche;
    if (auftrag.blatt)
        versuche.push_back(std::clamp(*auftrag.blatt, 0, static_cast<int>(ergebnis.blaetter.size()) - 1));
    else
        for (int i = 0; i < ergebnis.blaetter.size(); ++i)
            if (!ergebnis.blaetter[i].ausgeblendet)
                versuche.push_back(i);
    std::optional<Fehlschlag> erster_fehlschlag;
    for (const int blatt : versuche) {
        const std::uint64_t angegeben = (*mappe)->Angegebene_Blattgroesse(blatt);
        std::unique_ptr<Blattquelle> quelle = (*mappe)->Blatt(blatt, auftrag.anzeige.Fuer_Dateien());
        Registerleser leser(*quelle, Quellform::Tabelle);
        if (const Versuch<void> kopf = leser.Kopf_Lesen(auftrag.spalten); !kopf) {
            if (!erster_fehlschlag)
                erster_fehlschlag = kopf.Grund();
            continue;
        }
        ergebnis.blatt = blatt;
        Blatt_Laden(leser, auftrag, angegeben, weiter, ergebnis);
        return;
    }
    if (!versuche.empty())
        Kopfzeile_Angeben(Blatt_Kopfzeile(**mappe, versuche.front(), auftrag), auftrag, ergebnis);
    if (auftrag.blatt || versuche.size() == 1)
        ergebnis.tabelle = *erster_fehlschlag;
    else
        ergebnis.tabelle =
            Fehlschlag{Fehlerart::Fehlende_Spalte,
                       "Kein Tabellenblatt der Arbeitsmappe hat eine der Spalten MAK, EU, WGK, R- oder H-Sätze; "
                       "bitte das Tabellenblatt mit dem Verzeichnis wählen. (Erstes Blatt: " +
                           (erster_fehlschlag ? erster_fehlschlag->meldung : std::string()) + ")"};
}

} // namespace

Ladeergebnis Laden(const Leseauftrag& auftrag, const Fortschritt& weiter)
{
    Ladeergebnis ergebnis;
    Versuch<std::unique_ptr<QFile>> datei = Zum_Lesen_Oeffnen(auftrag.pfad, Dateiart::Datei);
    if (!datei) {
        ergebnis.tabelle = datei.Grund();
        return ergebnis;
    }
    const Dateistand anfangs = Stand_Von(**datei);
    const Versuch<Dateiformat> format = Format_Erkennen(**datei, auftrag.pfad);
    if (!format)
        ergebnis.tabelle = format.Grund();
    else if (*format == Dateiformat::Arbeitsmappe)
        Mappe_Laden(**datei, auftrag, weiter, ergebnis);
    else
        Csv_Laden(**datei, auftrag, weiter, ergebnis);
    if (format && *format != Dateiformat::Arbeitsmappe && !ergebnis.tabelle &&
        ergebnis.tabelle.Art() == Fehlerart::Fehlende_Spalte)
        Kopfzeile_Angeben(Csv_Kopfzeile(**datei, auftrag), auftrag, ergebnis);
    // A file another program wrote meanwhile gives no table of half the one
    // and half the other.
    if (const Versuch<void> unveraendert = Unveraendert(**datei, anfangs, auftrag.pfad); !unveraendert)
        ergebnis.tabelle = unveraendert.Grund();
    return ergebnis;
}

void Laden(QPromise<Ladeergebnis>& promise, const Leseauftrag& auftrag)
{
    promise.setProgressRange(0, Fortschritt_Max);
    Ladeergebnis ergebnis = Laden(auftrag, [&promise](double anteil) {
        promise.setProgressValue(static_cast<int>(anteil * Fortschritt_Max));
        return !promise.isCanceled();
    });
    if (!promise.isCanceled())
        promise.addResult(std::move(ergebnis));
}

Versuch<Dezimalentscheidung> Neu_Zuordnen(Registertabelle& tabelle, const Spaltenwahl& wahl,
                                          const Dezimalentscheidung& bisher, const Leseauftrag& auftrag)
{
    const std::vector<std::string_view> kopf(tabelle.Kopf().begin(), tabelle.Kopf().end());
    const Versuch<Spalten> spalten = Spalten_Finden(kopf, wahl);
    if (!spalten)
        return spalten.Grund();
    Dezimalentscheidung konvention = bisher;
    if (spalten->mak != tabelle.Spaltenzuordnung().mak && !auftrag.dezimal && spalten->mak != Keine_Spalte) {
        Dezimalbelege belege;
        for (std::size_t zeile = 0; zeile < tabelle.Zeilen(); ++zeile)
            if (std::isnan(tabelle.Wert(zeile, spalten->mak).zahl))
                belege.Feld(tabelle.Feld(zeile, spalten->mak), tabelle.Quellzeile(zeile));
        if (const std::optional<Dezimalentscheidung> entschieden = belege.Entscheidung())
            konvention = *entschieden;
    }
    tabelle.Zuordnen(*spalten, Regel(auftrag, konvention));
    return konvention;
}
