#include "dateien/Laden.h"

#include "dateien/Datei.h"
#include "register/In_Teilen.h"

#include <QFileInfo>

#include <atomic>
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

std::string Name(const QString& pfad)
{
    return "„" + QFileInfo(pfad).fileName().toStdString() + "“";
}

// What the first bytes say a file is, where it is no register we read.
std::optional<std::string> Fremdes_Format(QFile& datei, const QString& pfad)
{
    const QByteArray anfang = datei.peek(128);
    if (anfang.startsWith(QByteArray("\xD0\xCF\x11\xE0\xA1\xB1\x1A\xE1", 8))) {
        // An OLE compound file: an old workbook, or a new one sealed with a
        // password, whose package then lies in a stream of this name.
        const QByteArray verschluesselt = QString("EncryptedPackage").toUtf8();
        QByteArray utf16;
        for (const char c : verschluesselt)
            utf16 += QByteArray(1, c) + QByteArray(1, '\0');
        if (datei.peek(8 << 20).contains(utf16))
            return Name(pfad) +
                   " ist verschlüsselt (mit einem Kennwort geschützt); bitte ohne Kennwort als .xlsx "
                   "speichern.";
        return Name(pfad) + " ist eine ältere Excel-Datei (.xls); bitte als .xlsx speichern.";
    }
    if (anfang.startsWith("PK\x03\x04") && anfang.mid(30, 8) == "mimetype" &&
        anfang.mid(38).startsWith("application/vnd.oasis.opendocument"))
        return Name(pfad) + " ist eine OpenDocument-Tabelle (.ods); bitte als .xlsx oder CSV speichern.";
    return std::nullopt;
}

// Tables for the parts of a register, each used again once the whole has
// taken its rows over: the parts of a large register then need no fresh
// memory each, which the system hands out slowly (see Grosse_Seiten).
class Teiltabellen {
public:
    Teiltabellen(const Registerleser& kopf, const Dezimalregel& regel) : kopf_(kopf), regel_(regel) {}

    Registertabelle Nehmen()
    {
        const std::lock_guard sperre(mutex_);
        if (frei_.empty())
            return {kopf_.Kopf(), kopf_.Spaltenzuordnung(), regel_};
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
    const Registerleser& kopf_;
    const Dezimalregel& regel_;
    std::mutex mutex_;
    std::vector<Registertabelle> frei_;
};

Dezimalregel Regel(Dezimalzeichen zeichen, const Ladeauftrag& auftrag)
{
    return {zeichen, auftrag.auf_punkt, auftrag.auf_komma};
}

// Reads the rows after the header into a table, rated with the convention
// that decides before the rows are read; where the rows' own MAK values
// then decide otherwise, rated again.
void Tabelle_Fuellen(Registerleser& leser, const Ladeauftrag& auftrag, char trenner, std::uint64_t groesse,
                     std::uint64_t reservieren, const Fortschritt& weiter, Ladeergebnis& ergebnis)
{
    const Dezimalzeichen regional = auftrag.anzeige.Fuer_Dateien();
    const Dezimalentscheidung vorab = Dezimal_Entscheiden(auftrag.dezimal, trenner, nullptr, regional);
    bool abgebrochen = false;
    Dezimalbelege belege;
    Versuch<Registertabelle> gelesen = Tabelle_Lesen(
        leser, Regel(vorab.zeichen, auftrag), belege,
        [&](std::uint64_t verbraucht) {
            const double anteil = groesse ? std::min(1.0, static_cast<double>(verbraucht) / groesse) : 0.0;
            abgebrochen = weiter && !weiter(anteil);
            return !abgebrochen;
        },
        reservieren, &Grosse_Seiten);
    if (!gelesen) {
        ergebnis.tabelle = Fehlschlag{gelesen.Meldung()};
        return;
    }
    if (abgebrochen)
        return;
    ergebnis.dezimal = Dezimal_Entscheiden(auftrag.dezimal, trenner, &belege, regional);
    if (ergebnis.dezimal.zeichen != vorab.zeichen)
        gelesen->Neu_Bewerten(Regel(ergebnis.dezimal.zeichen, auftrag));
    ergebnis.tabelle = std::make_shared<Registertabelle>(std::move(*gelesen));
}

// A CSV file is read twice: once for the evidence of its decimal separator
// and where its rows can be cut, then in parts on all cores, each into a
// table of its own, which the whole takes over in order.
void Csv_Laden(QFile& datei, const Ladeauftrag& auftrag, const Fortschritt& weiter, Ladeergebnis& ergebnis)
{
    const QByteArray anfang = datei.peek(1 << 16);
    ergebnis.trenner = Trennzeichen_Erkennen({anfang.constData(), static_cast<std::size_t>(anfang.size())});
    const auto groesse = static_cast<std::uint64_t>(datei.size());
    // The first pass is quick: a fifth of the way.
    constexpr double Vorlaufanteil = 0.2;
    const auto anteil = [groesse](std::uint64_t bytes) {
        return groesse ? std::min(1.0, static_cast<double>(bytes) / static_cast<double>(groesse)) : 0.0;
    };
    bool abgebrochen = false;
    const auto gefragt = [&](double bisher) {
        abgebrochen = abgebrochen || (weiter && !weiter(bisher));
        return !abgebrochen;
    };
    Dateibereiche bereiche(datei);
    const Versuch<Registervorlauf> vorlauf =
        Vorlauf_In_Haelften(bereiche, groesse, ergebnis.trenner, Abschnittsgroesse,
                            [&](std::uint64_t verbraucht) { return gefragt(Vorlaufanteil * anteil(verbraucht)); });
    if (abgebrochen)
        return;
    if (!vorlauf) {
        ergebnis.tabelle = Fehlschlag{vorlauf.Meldung()};
        return;
    }

    // The header, from the start: where it lacks the rated columns, this
    // says why.
    const std::unique_ptr<Quelle> kopfbytes =
        bereiche.Bereich(0, vorlauf->abschnitte.empty() ? Bereichsquelle::Ende : vorlauf->abschnitte.front().anfang);
    Csv_Zeilenquelle kopfzeile(*kopfbytes, ergebnis.trenner);
    Registerleser kopf(kopfzeile, Quellform::Csv);
    if (const Versuch<void> gelesen = kopf.Kopf_Lesen(); !gelesen) {
        ergebnis.tabelle = Fehlschlag{gelesen.Meldung()};
        return;
    }
    ergebnis.dezimal =
        Dezimal_Entscheiden(auftrag.dezimal, ergebnis.trenner, &vorlauf->belege, auftrag.anzeige.Fuer_Dateien());
    const Dezimalregel regel = Regel(ergebnis.dezimal.zeichen, auftrag);
    // A CSV register holds its text about once.
    Registertabelle tabelle(kopf.Kopf(), kopf.Spaltenzuordnung(), regel);
    tabelle.Reservieren(groesse, vorlauf->datensaetze, &Grosse_Seiten);

    std::atomic<bool> halt = false;
    std::optional<std::string> fehler;
    const std::vector<Abschnitt>& abschnitte = vorlauf->abschnitte;
    const auto ende = [&](std::size_t nummer) {
        return nummer + 1 < abschnitte.size() ? abschnitte[nummer + 1].anfang : groesse;
    };
    Teiltabellen teiltabellen(kopf, regel);
    In_Teilen<Versuch<Registertabelle>>(
        abschnitte.size(), std::max(1U, std::thread::hardware_concurrency()),
        [&](std::size_t nummer) -> Versuch<Registertabelle> {
            Abschnittsleser teil(bereiche, abschnitte, nummer, ergebnis.trenner, kopf);
            Registertabelle zeilen = teiltabellen.Nehmen();
            zeilen.Reservieren(ende(nummer) - std::min(ende(nummer), abschnitte[nummer].anfang));
            Dezimalbelege schon_entschieden;
            const Versuch<void> gelesen = Zeilen_Lesen(teil.Leser(), zeilen, schon_entschieden, [&halt](std::uint64_t) {
                return !halt.load(std::memory_order_relaxed);
            });
            if (!gelesen)
                return Fehlschlag{gelesen.Meldung()};
            return zeilen;
        },
        [&](std::size_t nummer, Versuch<Registertabelle> teil) {
            if (!teil) {
                fehler = teil.Meldung();
            } else {
                tabelle.Anhaengen(*teil);
                teiltabellen.Zuruecklegen(std::move(*teil));
                gefragt(Vorlaufanteil + (1 - Vorlaufanteil) * anteil(ende(nummer)));
            }
            halt = fehler || abgebrochen;
            return !halt;
        });
    if (abgebrochen)
        return;
    if (fehler)
        ergebnis.tabelle = Fehlschlag{*fehler};
    else
        ergebnis.tabelle = std::make_shared<Registertabelle>(std::move(tabelle));
}

void Mappe_Laden(QFile& datei, const Ladeauftrag& auftrag, const Fortschritt& weiter, Ladeergebnis& ergebnis)
{
    const auto nicht_abgebrochen = [&weiter] { return !weiter || weiter(0.0); };
    Versuch<std::unique_ptr<Arbeitsmappe>> mappe = Arbeitsmappe::Oeffnen(datei, nicht_abgebrochen);
    if (!mappe) {
        ergebnis.tabelle = Fehlschlag{mappe.Meldung()};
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
    std::string erste_meldung;
    for (const int blatt : versuche) {
        const std::uint64_t angegeben = (*mappe)->Angegebene_Blattgroesse(blatt);
        std::unique_ptr<Blattquelle> quelle = (*mappe)->Blatt(blatt, auftrag.anzeige.Fuer_Dateien());
        Registerleser leser(*quelle, Quellform::Tabelle);
        if (const Versuch<void> kopf = leser.Kopf_Lesen(); !kopf) {
            if (erste_meldung.empty())
                erste_meldung = kopf.Meldung();
            continue;
        }
        ergebnis.blatt = blatt;
        Tabelle_Fuellen(leser, auftrag, ';', angegeben, 0, weiter, ergebnis);
        return;
    }
    if (auftrag.blatt || versuche.size() == 1)
        ergebnis.tabelle = Fehlschlag{erste_meldung};
    else
        ergebnis.tabelle = Fehlschlag{
            "Kein Tabellenblatt der Arbeitsmappe hat die Spalten MAK, EU, WGK und R-Sätze; "
            "bitte das Tabellenblatt mit dem Verzeichnis wählen. (Erstes Blatt: " +
            erste_meldung + ")"};
}

} // namespace

Ladeergebnis Laden(const Ladeauftrag& auftrag, const Fortschritt& weiter)
{
    Ladeergebnis ergebnis;
    Versuch<std::unique_ptr<QFile>> datei = Zum_Lesen_Oeffnen(auftrag.pfad, Dateiart::Datei);
    if (!datei) {
        ergebnis.tabelle = Fehlschlag{datei.Meldung()};
        return ergebnis;
    }
    if (const std::optional<std::string> fremd = Fremdes_Format(**datei, auftrag.pfad)) {
        ergebnis.tabelle = Fehlschlag{*fremd};
        return ergebnis;
    }
    if ((*datei)->peek(4) == QByteArray("PK\x03\x04", 4))
        Mappe_Laden(**datei, auftrag, weiter, ergebnis);
    else
        Csv_Laden(**datei, auftrag, weiter, ergebnis);
    return ergebnis;
}

void Laden(QPromise<Ladeergebnis>& promise, const Ladeauftrag& auftrag)
{
    promise.setProgressRange(0, Fortschritt_Max);
    Ladeergebnis ergebnis = Laden(auftrag, [&promise](double anteil) {
        promise.setProgressValue(static_cast<int>(anteil * Fortschritt_Max));
        return !promise.isCanceled();
    });
    if (!promise.isCanceled())
        promise.addResult(std::move(ergebnis));
}
