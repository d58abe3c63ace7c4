#include "dateien/Laden.h"

#include "dateien/Xlsx.h"

#include <QFile>
#include <QFileInfo>

#include <cstdint>
#include <functional>
#include <sys/mman.h>
#include <unistd.h>

namespace {

// How the user switches the convention, for the rows' messages.
const Dezimalregel Fensterregel(char zeichen)
{
    Dezimalregel regel;
    regel.zeichen = zeichen;
    regel.auf_punkt = "Dezimaltrennzeichen „Punkt“ wählen";
    regel.auf_komma = "Dezimaltrennzeichen „Komma“ wählen";
    return regel;
}

class Qt_Dateiquelle : public Quelle {
public:
    explicit Qt_Dateiquelle(QFile& datei) : datei_(datei) {}
    std::ptrdiff_t Lesen(char* ziel, std::size_t hoechstens) override
    {
        return static_cast<std::ptrdiff_t>(datei_.read(ziel, static_cast<qint64>(hoechstens)));
    }

private:
    QFile& datei_;
};

using Weiter = std::function<bool(double anteil)>;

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

Ladeergebnis Einlesen(Zeilenquelle& quelle, Quellform form, char dezimal, std::uint64_t groesse, const Weiter& weiter,
                      Ladeergebnis ergebnis)
{
    ergebnis.dezimal = dezimal;
    // The table keeps numbers; texts are made when the window shows a row.
    Registerleser leser(quelle, Fensterregel(dezimal), std::nullopt, form);
    if (const auto fehler = leser.KopfLesen()) {
        ergebnis.fehler = QString::fromStdString(*fehler);
        return ergebnis;
    }
    bool abgebrochen = false;
    // A sheet's XML holds its text several times over; a CSV file about once.
    const std::uint64_t text = form == Quellform::Tabelle ? groesse / 4 : groesse;
    auto tabelle = std::make_shared<Registertabelle>(Einlesen(
        leser,
        [&](std::uint64_t verbraucht) {
            abgebrochen = !weiter(groesse ? static_cast<double>(verbraucht) / static_cast<double>(groesse) : 0.0);
            return !abgebrochen;
        },
        text, &Grosse_Seiten));
    if (const std::string fehler = leser.Lesefehler(); !fehler.empty())
        ergebnis.fehler = QString::fromStdString(fehler);
    else if (!abgebrochen)
        ergebnis.tabelle = std::move(tabelle);
    return ergebnis;
}

bool Ist_Zip(QFile& datei)
{
    return datei.peek(4) == QByteArray("PK\x03\x04", 4);
}

Ladeergebnis Laden(const Ladeauftrag& auftrag, const Weiter& weiter)
{
    Ladeergebnis ergebnis;
    QFile datei(auftrag.pfad);
    if (QFileInfo(auftrag.pfad).isDir() || !datei.open(QIODevice::ReadOnly)) {
        ergebnis.fehler = "Die Datei „" + QFileInfo(auftrag.pfad).fileName() + "“ kann nicht gelesen werden.";
        return ergebnis;
    }

    if (Ist_Zip(datei)) {
        Arbeitsmappe mappe;
        if (const auto fehler = mappe.Oeffnen(&datei)) {
            ergebnis.fehler = QString::fromStdString(*fehler);
            return ergebnis;
        }
        ergebnis.blaetter = mappe.Blaetter();
        const int blatt = std::clamp(auftrag.blatt, 0, static_cast<int>(ergebnis.blaetter.size()) - 1);
        const char dezimal = auftrag.dezimal.value_or(auftrag.regional);
        std::string fehler;
        auto quelle = mappe.Blatt(blatt, dezimal, fehler);
        if (!quelle) {
            ergebnis.fehler = QString::fromStdString(fehler);
            return ergebnis;
        }
        return Einlesen(*quelle, Quellform::Tabelle, dezimal, mappe.Blattgroesse(blatt), weiter, std::move(ergebnis));
    }

    const QByteArray anfang = datei.peek(1 << 16);
    ergebnis.trenner = TrennzeichenErkennen({anfang.constData(), static_cast<std::size_t>(anfang.size())});
    const char dezimal = auftrag.dezimal.value_or(DezimalVorgabe(ergebnis.trenner, auftrag.regional));
    Qt_Dateiquelle bytes(datei);
    CsvZeilenquelle quelle(bytes, ergebnis.trenner);
    return Einlesen(quelle, Quellform::Csv, dezimal, static_cast<std::uint64_t>(datei.size()), weiter,
                    std::move(ergebnis));
}

} // namespace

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

Ladeergebnis Laden(const Ladeauftrag& auftrag)
{
    return Laden(auftrag, [](double) { return true; });
}
