/*
 * Keeps a register's rows as packed blocks of bytes in text_, with a small entry and three scores
 * for each, and makes the rest of a rating again from the stored fields. Anhaengen stores a row
 * unrated and then enters its rating where the convention is known; otherwise Bewerten rates the
 * stored rows later. Block_Messen, Block_Schreiben, Block_Lesen and Zahlzelle_Lesen share one
 * layout and must change together. Entries, scores and counts are kept in step by Ergebnis_Setzen.
 * Views given out point into text_ and hold only until it is changed.
 */
#include "register/Registertabelle.h"

#include "evaluation/Bew_Schritte.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <utility>

namespace {

constexpr std::size_t Nachfragen_alle = 4096;
// A number cell behind a row's text: its column (the top bit for "shown as
// a date") and its value.
constexpr std::size_t Zahlzellengroesse = sizeof(std::uint32_t) + sizeof(double);
constexpr std::uint32_t Datumsbit = std::uint32_t{1} << 31;
// A row's block begins with the counts of its fields, its message's bytes
// and its number cells where they do not go without saying.
constexpr std::size_t Kopfgroesse = 3 * sizeof(std::uint32_t);
// The largest count the 16 bits of Eintrag::felder can hold. A row with this many fields or more
// has its true count in the block's head.
constexpr std::size_t Viele_Felder = (std::size_t{1} << 16) - 1;

// A count or an offset as a row's block stores it: little end first, in
// `bytes` bytes.
std::uint32_t Klein_Lesen(const char* p, std::size_t bytes)
{
    std::uint32_t zahl = 0;
    // The step through unsigned char keeps bytes above 127 from being extended with their sign.
    // The bytes 0x2C 0x01 give 44 + 256 = 300.
    for (std::size_t i = 0; i < bytes; ++i)
        zahl |= static_cast<std::uint32_t>(static_cast<unsigned char>(p[i])) << (8 * i);
    return zahl;
}

// Where a score is kept in werte_; none for another field.
std::optional<std::size_t> Wertindex(Ergebnisfeld feld)
{
    // These places must match the order in which Ergebnis_Setzen fills werte_ and Zahl hands the
    // scores to QBW_Wert.
    switch (feld) {
    case Ergebnisfeld::Norm_MAK: return 0;
    case Ergebnisfeld::Norm_WGK: return 1;
    case Ergebnisfeld::Norm_R: return 2;
    default: return std::nullopt;
    }
}

} // namespace

Registertabelle::Registertabelle(std::vector<std::string> kopf, const Spalten& spalten,
                                 std::optional<Dezimalregel> regel)
    : kopf_(std::move(kopf)), spalten_(spalten), regel_(regel)
{
}

// Must run before Block_Schreiben, which takes the width of the field ends and the presence of a
// head from the entry set here.
Registertabelle::Blockmass Registertabelle::Block_Messen(Eintrag& eintrag, const Rohzeile& roh)
{
    Blockmass mass;
    for (const Zellwert& wert : roh.werte)
        mass.zahlzellen += !std::isnan(wert.zahl);
    std::size_t laenge = 0;
    for (const std::string_view feld : roh.felder)
        laenge += feld.size();
    // The ends are running sums and the last one equals the whole length, so that length decides
    // the width for all of them: 255 bytes of text need one byte for each end, 300 need two.
    eintrag.breite = laenge <= 0xFF ? 0 : laenge <= 0xFFFF ? 1 : 2;
    eintrag.kopf = !roh.meldung.empty() || mass.zahlzellen > 0 || roh.felder.size() >= Viele_Felder;
    eintrag.felder = std::min(roh.felder.size(), Viele_Felder);
    // The fields "Aceton", "500" and "1" take 3 ends of one byte and 10 bytes of text, 13 in all.
    // One number cell adds the head of 12 bytes and 12 for the cell, which makes 37.
    mass.bytes = (eintrag.kopf ? Kopfgroesse : 0) + roh.felder.size() * (std::size_t{1} << eintrag.breite) + laenge +
                 roh.meldung.size() + mass.zahlzellen * Zahlzellengroesse;
    return mass;
}

void Registertabelle::Block_Schreiben(char* p, const Eintrag& eintrag, const Rohzeile& roh, const Blockmass& mass)
{
    const auto schreiben = [&p](std::uint32_t zahl, std::size_t bytes) {
        // Little end first, as many bytes as asked.
        for (std::size_t i = 0; i < bytes; ++i, zahl >>= 8)
            *p++ = static_cast<char>(zahl & 0xFF);
    };
    if (eintrag.kopf) {
        schreiben(static_cast<std::uint32_t>(roh.felder.size()), 4);
        schreiben(static_cast<std::uint32_t>(roh.meldung.size()), 4);
        schreiben(static_cast<std::uint32_t>(mass.zahlzellen), 4);
    }
    const std::size_t breite = std::size_t{1} << eintrag.breite;
    // Ends are stored as running sums, so any field is found without reading those before it:
    // "Aceton", "500", "1" give 6, 9, 10.
    std::uint32_t ende = 0;
    for (const std::string_view feld : roh.felder)
        schreiben(ende += static_cast<std::uint32_t>(feld.size()), breite);
    for (const std::string_view feld : roh.felder)
        p = std::copy(feld.begin(), feld.end(), p);
    p = std::copy(roh.meldung.begin(), roh.meldung.end(), p);
    for (std::size_t spalte = 0; spalte < roh.werte.size(); ++spalte) {
        const Zellwert& wert = roh.werte[spalte];
        // The same test as in Block_Messen: the cells written here must be as many as were counted
        // there, or the block would outgrow its room.
        if (std::isnan(wert.zahl))
            continue;
        schreiben(static_cast<std::uint32_t>(spalte) | (wert.datum ? Datumsbit : 0), 4);
        // Copied byte by byte because a block begins wherever the last one ended, and the number
        // may lie at an address not aligned for a double.
        std::memcpy(p, &wert.zahl, sizeof wert.zahl);
        p += sizeof wert.zahl;
    }
}

// `roh` must not point into text_: growing the text can move it, and writing in place would
// overwrite fields still to be copied.
void Registertabelle::Ablegen(Eintrag& eintrag, const Rohzeile& roh, std::size_t platz)
{
    const Blockmass mass = Block_Messen(eintrag, roh);
    if (platz == 0 || mass.bytes > platz) {
        // The old block is given up whole and counts as free; the row moves to the end of the
        // text. With `platz` 0 nothing is given up.
        frei_ += platz;
        eintrag.block = text_.size();
        text_.resize(text_.size() + mass.bytes);
    } else {
        // The block stays where it is and only its unused tail becomes free: 30 bytes stored in a
        // place of 40 leave 10.
        frei_ += platz - mass.bytes;
    }
    Block_Schreiben(text_.data() + eintrag.block, eintrag, roh, mass);
}

Registertabelle::Block Registertabelle::Block_Lesen(const Eintrag& eintrag) const
{
    const char* p = text_.data() + eintrag.block;
    // Zeroed first, so a block without a head has an empty message and no number cells.
    Block block{};
    block.breite = 1U << eintrag.breite;
    block.felder = eintrag.felder;
    if (eintrag.kopf) {
        block.felder = Klein_Lesen(p, 4);
        block.meldung = Klein_Lesen(p + 4, 4);
        block.zahlzellen = Klein_Lesen(p + 8, 4);
        p += Kopfgroesse;
    }
    block.enden = p;
    block.text = p + std::size_t{block.felder} * block.breite;
    return block;
}

std::size_t Registertabelle::Blocklaenge(const Eintrag& eintrag) const
{
    const Block block = Block_Lesen(eintrag);
    // The distance from the block's start to its text covers the head, if there is one, and the
    // field ends; the text, the message and the number cells are added to it.
    return static_cast<std::size_t>(block.text - (text_.data() + eintrag.block)) + block.Felder_Ende() + block.meldung +
           std::size_t{block.zahlzellen} * Zahlzellengroesse;
}

std::uint32_t Registertabelle::Block::Ende(std::size_t feld) const
{
    return Klein_Lesen(enden + feld * breite, breite);
}

std::uint32_t Registertabelle::Block::Felder_Ende() const
{
    // A row without fields has no last end to read; its message begins right at `text`.
    return felder == 0 ? 0 : Ende(felder - 1);
}

void Registertabelle::Anhaengen(const Rohzeile& roh)
{
    if (!regel_) {
        Ablegen_Ungewertet(roh);
        return;
    }
    // Rated into a member, so that its memory serves row after row.
    Zeile_Bewerten(roh, spalten_, *regel_, ergebnis_);
    Anhaengen(roh, ergebnis_);
}

void Registertabelle::Anhaengen(const Rohzeile& roh, const Zeilenergebnis& ergebnis)
{
    // The row goes in as unrated first, because Ergebnis_Setzen takes it out of the count of its
    // old state before adding it to the new one.
    Ablegen_Ungewertet(roh);
    Ergebnis_Setzen(zeilen_.size() - 1, ergebnis);
}

void Registertabelle::Ablegen_Ungewertet(const Rohzeile& roh)
{
    if (zeilen_.empty() || Quellzeile(zeilen_.size() - 1) + 1 != roh.zeile)
        quellzeilen_.emplace_back(zeilen_.size(), roh.zeile);
    Eintrag eintrag{};
    eintrag.art = Ungewertet;
    Ablegen(eintrag, roh);
    zeilen_.push_back(eintrag);
    // Keeps the three score columns as long as zeilen_, so that Ergebnis_Setzen can write by row
    // index.
    for (auto& werte : werte_)
        werte.push_back(NAN);
    ++anzahl_[Ungewertet];
    ausgelassen_ += roh.ausgelassen;
}

void Registertabelle::Ergebnis_Setzen(std::size_t zeile, const Zeilenergebnis& ergebnis)
{
    Ergebnis_Setzen(zeile, ergebnis, anzahl_, mit_luecken_);
}

// The row must be stored already. Its old state and gaps are taken off the counts before the new
// ones are added, so a row can be rated any number of times and still counts once. The counts are
// passed in, so they need not be the table's own.
void Registertabelle::Ergebnis_Setzen(std::size_t zeile, const Zeilenergebnis& ergebnis,
                                      std::array<std::size_t, 4>& anzahl, std::size_t& mit_luecken)
{
    Eintrag& eintrag = zeilen_[zeile];
    --anzahl[eintrag.art];
    eintrag.art = static_cast<std::uint8_t>(ergebnis.art);
    eintrag.kmr = ergebnis.kmr;
    ++anzahl[eintrag.art];
    mit_luecken -= eintrag.luecken != 0 ? 1 : 0;
    eintrag.luecken = ergebnis.luecken;
    mit_luecken += eintrag.luecken != 0 ? 1 : 0;
    const bool bewertet = ergebnis.art == Art::Bewertet;
    const TBew_Ergebnis& e = ergebnis.ergebnis;
    // All three scores become NaN together where the row is not rated, so Zahl can tell this from
    // the first alone.
    werte_[0][zeile] = bewertet ? e.Norm_MAK : NAN;
    werte_[1][zeile] = bewertet ? e.Norm_WGK : NAN;
    werte_[2][zeile] = bewertet ? e.Norm_R : NAN;
}

// Needs regel_ to be set. The two vectors hold what the row from Roh points into and must live
// until it is rated.
void Registertabelle::Abgelegte_Bewerten(std::size_t zeile, Zeilenergebnis& ergebnis)
{
    std::vector<std::string_view> felder;
    std::vector<Zellwert> werte;
    Zeile_Bewerten(Roh(zeile, felder, werte), spalten_, *regel_, ergebnis);
    Ergebnis_Setzen(zeile, ergebnis);
}

void Registertabelle::Bewerten(const Dezimalregel& regel)
{
    regel_ = regel;
    // The rating kept of the row changed last was made by the old convention; Bewertung would go
    // on giving it out.
    umgelegt_zeile_ = Keine_Zeile;
    Zeilenergebnis ergebnis;
    for (std::size_t zeile = 0; zeile < zeilen_.size(); ++zeile)
        Abgelegte_Bewerten(zeile, ergebnis);
}

void Registertabelle::Zuordnen(const Spalten& spalten, const Dezimalregel& regel)
{
    // Set before the rating, which reads the columns from spalten_.
    spalten_ = spalten;
    Bewerten(regel);
}

std::size_t Registertabelle::Namensspalte() const
{
    if (spalten_.name != Keine_Spalte)
        return spalten_.name;
    // A few rows tell: a column of names has words in its first cells. The
    // rows looked at are bounded too, lest a column empty at the top be read
    // to the end of a large register.
    constexpr std::size_t Probe = 20;
    constexpr std::size_t Hoechstens_Zeilen = 1000;
    // Digits, signs and separators alone count as a number, so "67-64-1" does and "R36/38", with
    // its letter, does not.
    const auto zahlartig = [](std::string_view text) {
        return std::all_of(text.begin(), text.end(), [](char c) {
            return (c >= '0' && c <= '9') || c == ',' || c == '.' || c == '-' || c == '+' || c == ' ' || c == '/';
        });
    };
    for (std::size_t spalte = 0; spalte < kopf_.size(); ++spalte) {
        // A column that already has a role can't name the substance, even if it is full of words.
        const bool andere_rolle =
            std::any_of(Alle_Rollen.begin(), Alle_Rollen.end(), [&](Rolle rolle) { return spalten_[rolle] == spalte; });
        if (andere_rolle)
            continue;
        std::size_t gefuellt = 0;
        std::size_t text = 0;
        // Ends at 20 filled cells or after 1000 rows, whichever comes first.
        for (std::size_t zeile = 0; zeile < std::min(zeilen_.size(), Hoechstens_Zeilen) && gefuellt < Probe; ++zeile) {
            const std::string_view feld = Feld(zeile, spalte);
            if (feld.empty())
                continue;
            ++gefuellt;
            text += !zahlartig(feld);
        }
        // More than half of the filled cells must be text: 11 of 20 are enough, 10 are not. A
        // column with no filled cell among the rows looked at is passed over.
        if (gefuellt > 0 && text * 2 > gefuellt)
            return spalte;
    }
    return 0;
}

std::string_view Registertabelle::Feld(std::size_t zeile, std::size_t spalte) const
{
    const Block block = Block_Lesen(zeilen_[zeile]);
    if (spalte >= block.felder)
        return {};
    // A field begins where the one before it ends. With the ends 6, 9, 10, field 1 begins at 6 and
    // is 3 bytes long.
    const std::uint32_t anfang = spalte == 0 ? 0 : block.Ende(spalte - 1);
    return {block.text + anfang, block.Ende(spalte) - anfang};
}

std::string_view Registertabelle::Meldung(std::size_t zeile) const
{
    const Block block = Block_Lesen(zeilen_[zeile]);
    return {block.text + block.Felder_Ende(), block.meldung};
}

Registertabelle::Zahlzelle Registertabelle::Zahlzelle_Lesen(const Block& block, std::size_t i)
{
    const char* bytes = block.text + block.Felder_Ende() + block.meldung + i * Zahlzellengroesse;
    // Column and date mark share four bytes: 0x80000002 is column 2, shown as a date.
    const std::uint32_t kennung = Klein_Lesen(bytes, sizeof(std::uint32_t));
    double zahl = 0.0;
    std::memcpy(&zahl, bytes + sizeof kennung, sizeof zahl);
    return {kennung & ~Datumsbit, (kennung & Datumsbit) != 0, zahl};
}

Zellwert Registertabelle::Wert(std::size_t zeile, std::size_t spalte) const
{
    const Block block = Block_Lesen(zeilen_[zeile]);
    // Only cells with a number are stored, each with its column, so they are searched one by one;
    // a column not among them gives the empty value.
    for (std::size_t i = 0; i < block.zahlzellen; ++i)
        if (const Zahlzelle zelle = Zahlzelle_Lesen(block, i); zelle.spalte == spalte)
            return {zelle.zahl, zelle.datum};
    return {};
}

// The row points into `felder`, `werte` and text_, so it holds only while none of them changes.
// Cells left out by the source are not given back with it; they are counted in ausgelassen_ alone.
Rohzeile Registertabelle::Roh(std::size_t zeile, std::vector<std::string_view>& felder,
                              std::vector<Zellwert>& werte) const
{
    const Eintrag& eintrag = zeilen_[zeile];
    const Block block = Block_Lesen(eintrag);
    felder.clear();
    std::uint32_t anfang = 0;
    for (std::size_t spalte = 0; spalte < block.felder; ++spalte) {
        const std::uint32_t ende = block.Ende(spalte);
        felder.emplace_back(block.text + anfang, ende - anfang);
        anfang = ende;
    }
    werte.clear();
    // Without number cells `werte` stays empty. With any, it gets a place for each field, so that
    // a cell's column is its index; the places between keep their default.
    if (block.zahlzellen > 0) {
        werte.resize(block.felder);
        for (std::size_t i = 0; i < block.zahlzellen; ++i) {
            const Zahlzelle zelle = Zahlzelle_Lesen(block, i);
            werte[zelle.spalte] = {zelle.zahl, zelle.datum};
        }
    }
    Rohzeile roh;
    roh.felder = felder;
    roh.werte = werte;
    // After the loop `anfang` is the end of the last field, or 0 without fields, and there the
    // message begins.
    roh.meldung = {block.text + anfang, block.meldung};
    roh.zeile = Quellzeile(zeile);
    return roh;
}

long Registertabelle::Quellzeile(std::size_t zeile) const
{
    const auto nach = std::upper_bound(quellzeilen_.begin(), quellzeilen_.end(), zeile,
                                       [](std::size_t z, const auto& sprung) { return z < sprung.first; });
    const auto& [von, quellzeile] = *std::prev(nach);
    return quellzeile + static_cast<long>(zeile - von);
}

std::span<const double> Registertabelle::Werte(Ergebnisfeld feld) const
{
    const std::optional<std::size_t> index = Wertindex(feld);
    return index ? std::span<const double>(werte_[*index]) : std::span<const double>();
}

double Registertabelle::Zahl(std::size_t zeile, Ergebnisfeld feld) const
{
    if (const std::optional<std::size_t> index = Wertindex(feld))
        return werte_[*index][zeile];
    // The first score stands for the whole rating: where it is NaN, there is nothing to make a QBW
    // of.
    if (feld != Ergebnisfeld::QBW || std::isnan(werte_[0][zeile]))
        return NAN;
    return QBW_Wert(werte_[0][zeile], werte_[1][zeile], werte_[2][zeile]);
}

void Registertabelle::Bewertung(std::size_t zeile, Zeilenergebnis& ergebnis) const
{
    // The row changed last is answered from the kept copy; any other is rated again from its
    // stored fields, which needs regel_ to be set.
    if (zeile == umgelegt_zeile_) {
        ergebnis = umgelegt_;
        return;
    }
    std::vector<std::string_view> felder;
    std::vector<Zellwert> werte;
    Zeile_Bewerten(Roh(zeile, felder, werte), spalten_, *regel_, ergebnis);
}

Zeilenergebnis Registertabelle::Ergebnis(std::size_t zeile, Dezimalzeichen dezimal) const
{
    Zeilenergebnis ergebnis;
    Bewertung(zeile, ergebnis);
    // The texts come after the rating, since they depend on the decimal sign the caller wants and
    // the rating does not.
    Zeilentexte(ergebnis, dezimal);
    return ergebnis;
}

std::string Registertabelle::Fehler(std::size_t zeile) const
{
    // The stored state answers for rows without a fault, so only faulty ones are rated again for
    // their message.
    if (Zustand(zeile) != Art::Fehlerhaft)
        return {};
    Zeilenergebnis ergebnis;
    Bewertung(zeile, ergebnis);
    return std::move(ergebnis.fehler);
}

Versuch<void> Registertabelle::Schreiben(Registerschreiber& schreiber,
                                         const std::function<bool(double anteil)>& weiter) const
{
    schreiber.Kopf(kopf_);
    std::vector<std::string_view> felder;
    std::vector<Zellwert> werte;
    Zeilenergebnis ergebnis;
    for (std::size_t i = 0; i < zeilen_.size() && !schreiber.Gescheitert(); ++i) {
        // The vectors and the result are used again for each row, so a row handed to the writer is
        // good only during that call.
        const Rohzeile roh = Roh(i, felder, werte);
        Zeile_Bewerten(roh, spalten_, *regel_, ergebnis);
        schreiber.Zeile(roh, ergebnis);
        // Asked after every 4096 rows; of 8192 rows the first answer is sought at a share of 0.5.
        // An empty `weiter` means writing to the end.
        if (weiter && (i + 1) % Nachfragen_alle == 0 &&
            !weiter(static_cast<double>(i + 1) / static_cast<double>(zeilen_.size())))
            break;
    }
    // Reached after a stop or a failed write too, so that the writer can finish and report the
    // failure. A stop by `weiter` is not reported as one: the caller has to remember it.
    return schreiber.Beenden();
}

Versuch<Registertabelle> Tabelle_Lesen(Registerleser& leser, const std::optional<Dezimalregel>& regel,
                                       Dezimalbelege& belege,
                                       const std::function<bool(std::uint64_t verbraucht)>& weiter)
{
    Registertabelle tabelle(leser.Kopf(), leser.Spaltenzuordnung(), regel);
    // A failed read gives up the rows stored so far; a stop by `weiter` counts as success and
    // returns them.
    if (const Versuch<void> gelesen = Zeilen_Lesen(leser, tabelle, &belege, weiter); !gelesen)
        return gelesen.Grund();
    return tabelle;
}

// `weiter` must hold a function here, as it is called without asking. Rows stored before a failure
// stay in `tabelle`.
Versuch<void> Zeilen_Lesen(Registerleser& leser, Registertabelle& tabelle, Dezimalbelege* belege,
                           const std::function<bool(std::uint64_t verbraucht)>& weiter)
{
    Rohzeile zeile;
    for (std::size_t n = 1;; ++n) {
        const Versuch<bool> gelesen = leser.Naechste(zeile);
        if (!gelesen)
            return gelesen.Grund();
        if (!*gelesen)
            break;
        tabelle.Anhaengen(zeile);
        // A number cell needs no convention and tells of none.
        const std::size_t mak = leser.Spaltenzuordnung().mak;
        // Only a MAK field the row really has, and that came as text, is evidence. `werte` may be
        // shorter than the fields or empty, so its length is checked before the cell is read.
        if (belege && mak < zeile.felder.size() && (mak >= zeile.werte.size() || std::isnan(zeile.werte[mak].zahl)))
            belege->Feld(zeile.felder[mak], zeile.zeile);
        // Counting from 1 puts the first question after 4096 stored rows, and the row just read is
        // kept even if the answer is to stop.
        if (n % Nachfragen_alle == 0 && !weiter(leser.Verbraucht()))
            break;
    }
    return {};
}
