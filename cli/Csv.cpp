/*
 * Splits a byte stream into records and quotes single fields for output. Lesen takes one character
 * at a time from Zeichen, which has Nachfuellen load the next 64 KiB when the buffer is used up,
 * so fields and records may span refills. To Lesen a read error looks like the end of the input,
 * so a caller has to ask Fehler once it returns false.
 */
#include "Csv.h"

namespace {

constexpr std::size_t Puffergroesse = 1 << 16;
constexpr int Ende = -1;

} // namespace

CsvLeser::CsvLeser(std::FILE* datei, char trenner) : datei_(datei), trenner_(trenner), puffer_(Puffergroesse)
{
}

bool CsvLeser::Nachfuellen()
{
    ende_ = std::fread(puffer_.data(), 1, puffer_.size(), datei_);
    pos_ = 0;
    if (ende_ == 0 && std::ferror(datei_))
        fehler_ = true;
    return ende_ > 0;
}

int CsvLeser::Zeichen()
{
    if (pos_ == ende_ && !Nachfuellen())
        return Ende;
    // The cast keeps bytes from 0x80 up positive; as a signed char, 0xFF would be -1 and be taken
    // for Ende.
    return static_cast<unsigned char>(puffer_[pos_++]);
}

bool CsvLeser::Lesen(CsvDatensatz& satz)
{
    satz.felder.clear();
    satz.offenes_zitat = false;

    if (erstes_) {
        erstes_ = false;
        // A byte order mark in front of UTF-8 text is not part of the header.
        // The first fill holds at least its three bytes unless the input is
        // shorter.
        if (Nachfuellen() && ende_ >= 3 && puffer_[0] == '\xEF' && puffer_[1] == '\xBB' && puffer_[2] == '\xBF')
            pos_ = 3;
    }
    int c = Zeichen();
    // Empty lines between records are no records.
    while (c == '\n' || c == '\r') {
        if (c == '\n')
            ++zeile_;
        c = Zeichen();
    }
    if (c == Ende)
        return false;

    // Noted before the fields are read, because line breaks inside quotes move zeile_ on.
    satz.zeile = zeile_;
    std::string feld;
    bool zitiert = false;     // inside quotes
    bool war_zitiert = false; // the field began with a quote
    for (;; c = Zeichen()) {
        if (zitiert) {
            if (c == Ende) {
                satz.offenes_zitat = true;
                break;
            }
            if (c == '"') {
                // The character after a quote decides: a second quote is kept as one, anything
                // else closes the quoted part and goes through the checks below. "a""b" is read as
                // a"b.
                const int n = Zeichen();
                if (n == '"') {
                    feld += '"';
                    continue;
                }
                zitiert = false;
                c = n;
            } else {
                if (c == '\n')
                    ++zeile_;
                feld += static_cast<char>(c);
                continue;
            }
        }
        if (c == Ende)
            break;
        if (c == '"' && feld.empty() && !war_zitiert) {
            zitiert = war_zitiert = true;
            continue;
        }
        if (c == static_cast<unsigned char>(trenner_)) {
            satz.felder.push_back(std::move(feld));
            feld.clear();
            war_zitiert = false;
            continue;
        }
        if (c == '\n') {
            ++zeile_;
            break;
        }
        if (c == '\r') {
            // This may refill the buffer. The step back further down stays in range even then,
            // since pos_ has just moved from 0 to 1.
            const int n = Zeichen();
            if (n == '\n') {
                ++zeile_;
                break;
            }
            if (n == Ende)
                break;
            feld += '\r';
            --pos_; // a lone CR is text; look at what follows it again
            continue;
        }
        feld += static_cast<char>(c);
    }
    // Each way out of the loop leaves the last field to be added here, even an empty one: "a;"
    // with ';' as separator gives two fields.
    satz.felder.push_back(std::move(feld));
    return true;
}

void CsvFeldAnhaengen(std::string& ziel, std::string_view feld, char trenner)
{
    if (feld.find_first_of(std::string{trenner, '"', '\n', '\r'}) == std::string_view::npos) {
        ziel += feld;
        return;
    }
    ziel += '"';
    for (char c : feld) {
        if (c == '"')
            ziel += '"';
        ziel += c;
    }
    ziel += '"';
}
