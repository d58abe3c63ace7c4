#include "dateien/Tabellensenke.h"

#include <optional>
#include <sys/mman.h>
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

class Tabellenabschnitt : public Abschnittsziel {
public:
    explicit Tabellenabschnitt(Registertabelle tabelle) : tabelle_(std::move(tabelle)) {}
    void Zeile(const Rohzeile& zeile, const Zeilenergebnis& ergebnis) override { tabelle_.Anhaengen(zeile, ergebnis); }
    Registertabelle& Tabelle() { return tabelle_; }

private:
    Registertabelle tabelle_;
};

} // namespace

Versuch<void> Tabellensenke::Beginnen(const Lesebefund& befund)
{
    tabelle_ = std::make_shared<Registertabelle>(befund.kopf.namen, befund.kopf.spalten, befund.regel);
    // A CSV register holds its text about once.
    if (befund.zeilen)
        tabelle_->Reservieren(befund.bytes, befund.zeilen, &Grosse_Seiten);
    return {};
}

std::unique_ptr<Abschnittsziel> Tabellensenke::Abschnitt(const Abschnittsmass& mass)
{
    std::optional<Registertabelle> wieder;
    {
        const std::lock_guard sperre(mutex_);
        if (!frei_.empty()) {
            wieder = std::move(frei_.back());
            frei_.pop_back();
        }
    }
    Registertabelle tabelle = wieder
                                  ? std::move(*wieder)
                                  : Registertabelle(tabelle_->Kopf(), tabelle_->Spaltenzuordnung(), tabelle_->Regel());
    tabelle.Reservieren(mass.bytes);
    return std::make_unique<Tabellenabschnitt>(std::move(tabelle));
}

Versuch<void> Tabellensenke::Nehmen(std::unique_ptr<Abschnittsziel> abschnitt)
{
    Registertabelle& zeilen = static_cast<Tabellenabschnitt&>(*abschnitt).Tabelle();
    tabelle_->Anhaengen(zeilen);
    zeilen.Leeren();
    const std::lock_guard sperre(mutex_);
    frei_.push_back(std::move(zeilen));
    return {};
}

Versuch<void> Tabellensenke::Tabelle(std::shared_ptr<Registertabelle> tabelle)
{
    tabelle_ = std::move(tabelle);
    return {};
}
