#include "Csv.h"

#include <algorithm>
#include <cstring>

namespace {

constexpr std::size_t Puffergroesse = std::size_t{1} << 16;
constexpr std::size_t Schreibgrenze = std::size_t{1} << 16;

} // namespace

std::ptrdiff_t Speicherquelle::Lesen(char* ziel, std::size_t hoechstens)
{
    const std::size_t n = std::min(hoechstens, rest_.size());
    std::memcpy(ziel, rest_.data(), n);
    rest_.remove_prefix(n);
    return static_cast<std::ptrdiff_t>(n);
}

bool Speichersenke::Schreiben(std::string_view bytes)
{
    text += bytes;
    return true;
}

CsvLeser::CsvLeser(Quelle& quelle, char trenner)
    : quelle_(quelle), trenner_(trenner), puffer_(std::make_unique<char[]>(Puffergroesse)), groesse_(Puffergroesse)
{
    for (const char c : {trenner, '"', '\n', '\r'})
        besonders_[static_cast<unsigned char>(c)] = true;
}

// Moves the bytes from `behalten_ab` on to the front (growing the buffer where
// they fill it) and reads more behind them; false at the end of the input.
// Unless the end was already reached, the bytes have moved either way.
bool CsvLeser::Nachfuellen(std::size_t behalten_ab)
{
    if (am_ende_)
        return false;
    const std::size_t behalten = ende_ - behalten_ab;
    if (behalten_ab > 0)
        std::memmove(puffer_.get(), puffer_.get() + behalten_ab, behalten);
    pos_ -= std::min(pos_, behalten_ab);
    ende_ = behalten;
    if (ende_ == groesse_) {
        auto groesser = std::make_unique<char[]>(groesse_ * 2);
        std::memcpy(groesser.get(), puffer_.get(), ende_);
        puffer_ = std::move(groesser);
        groesse_ *= 2;
    }
    const std::ptrdiff_t n = quelle_.Lesen(puffer_.get() + ende_, groesse_ - ende_);
    if (n <= 0) {
        am_ende_ = true;
        fehler_ = n < 0;
        return false;
    }
    ende_ += static_cast<std::size_t>(n);
    gelesen_ += static_cast<std::uint64_t>(n);
    return true;
}

bool CsvLeser::Lesen(CsvDatensatz& satz)
{
    satz.felder.clear();
    satz.offenes_zitat = false;
    grenzen_.clear();

    if (erstes_) {
        erstes_ = false;
        while (ende_ < 3 && Nachfuellen(pos_)) {}
        if (ende_ >= 3 && std::memcmp(puffer_.get(), "\xEF\xBB\xBF", 3) == 0)
            pos_ = 3;
    }

    // Empty lines between records are no records.
    for (;;) {
        if (pos_ == ende_ && !Nachfuellen(pos_))
            return false;
        const char c = puffer_[pos_];
        if (c != '\n' && c != '\r')
            break;
        if (c == '\n')
            ++zeile_;
        ++pos_;
    }
    satz.zeile = zeile_;

    // The record is parsed in place: `r` reads, `w` writes what the fields
    // hold once quotes are taken out, never ahead of `r`. Both count from the
    // record's start, which a refill moves to the front of the buffer.
    std::size_t start = pos_;
    std::size_t r = 0;
    std::size_t w = 0;
    std::size_t feldanfang = 0;
    bool zitiert = false;     // inside quotes
    bool war_zitiert = false; // the field began with a quote
    const auto mehr = [&] {
        if (am_ende_)
            return false;
        const bool weitere = Nachfuellen(start);
        start = 0;
        return weitere;
    };
    const auto feld_ende = [&] {
        grenzen_.push_back(w);
        feldanfang = w;
        war_zitiert = false;
    };

    for (;;) {
        if (start + r == ende_ && !mehr()) {
            satz.offenes_zitat = zitiert;
            feld_ende();
            break;
        }
        char* p = puffer_.get() + start;
        const std::size_t n = ende_ - start;
        const char c = p[r];
        if (zitiert) {
            if (c == '"') {
                if (r + 1 == n && mehr())
                    continue;
                p = puffer_.get() + start;
                if (r + 1 < ende_ - start && p[r + 1] == '"') {
                    p[w++] = '"';
                    r += 2;
                } else {
                    zitiert = false;
                    ++r;
                }
                continue;
            }
            if (c == '\n')
                ++zeile_;
            p[w++] = c;
            ++r;
            continue;
        }
        if (c == trenner_) {
            feld_ende();
            ++r;
            continue;
        }
        if (c == '"') {
            if (w == feldanfang && !war_zitiert) {
                zitiert = war_zitiert = true;
                ++r;
                continue;
            }
            p[w++] = c;
            ++r;
            continue;
        }
        if (c == '\n') {
            ++zeile_;
            ++r;
            feld_ende();
            break;
        }
        if (c == '\r') {
            if (r + 1 == n && mehr())
                continue;
            p = puffer_.get() + start;
            if (r + 1 == ende_ - start) { // a CR that ends the input ends the record
                ++r;
                feld_ende();
                break;
            }
            if (p[r + 1] == '\n') {
                ++zeile_;
                r += 2;
                feld_ende();
                break;
            }
            p[w++] = c; // a lone CR is text
            ++r;
            continue;
        }
        // A run of plain text, moved down only where quotes were taken out.
        std::size_t bis = r + 1;
        while (bis < n && !besonders_[static_cast<unsigned char>(p[bis])])
            ++bis;
        if (w != r)
            std::memmove(p + w, p + r, bis - r);
        w += bis - r;
        r = bis;
    }

    pos_ = start + r;
    const char* basis = puffer_.get() + start;
    std::size_t anfang = 0;
    for (const std::size_t grenze : grenzen_) {
        satz.felder.emplace_back(basis + anfang, grenze - anfang);
        anfang = grenze;
    }
    return true;
}

CsvSchreiber::CsvSchreiber(Senke& senke, char trenner) : senke_(senke), trenner_(trenner)
{
    for (const char c : {trenner, '"', '\n', '\r'})
        zitieren_[static_cast<unsigned char>(c)] = true;
    puffer_.reserve(Schreibgrenze + 4096);
}

void CsvSchreiber::Feld(std::string_view feld)
{
    if (!erstes_)
        puffer_ += trenner_;
    erstes_ = false;
    const bool zitat =
        std::any_of(feld.begin(), feld.end(), [this](char c) { return zitieren_[static_cast<unsigned char>(c)]; });
    if (!zitat) {
        puffer_ += feld;
        return;
    }
    puffer_ += '"';
    for (const char c : feld) {
        if (c == '"')
            puffer_ += '"';
        puffer_ += c;
    }
    puffer_ += '"';
}

void CsvSchreiber::Zeilenende()
{
    puffer_ += '\n';
    erstes_ = true;
    if (puffer_.size() >= Schreibgrenze)
        Beenden();
}

bool CsvSchreiber::Beenden()
{
    if (!fehler_ && !puffer_.empty())
        fehler_ = !senke_.Schreiben(puffer_);
    puffer_.clear();
    return !fehler_;
}
