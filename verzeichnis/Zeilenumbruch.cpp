/*
 * Measures text by adding up character widths and breaks or shortens it to a given width. Widths
 * are kept once measured, in an array for Latin-1 and a hash for the rest, which the const methods
 * fill as they go. Breaking runs on a splitter that reports words and line ends to two callbacks,
 * and surrogate pairs stay whole throughout.
 */
#include "verzeichnis/Zeilenumbruch.h"

#include <algorithm>

namespace {

// The character at `i`, a surrogate pair whole.
qsizetype Zeichenlaenge(QStringView text, qsizetype i)
{
    return text[i].isHighSurrogate() && i + 1 < text.size() && text[i + 1].isLowSurrogate() ? 2 : 1;
}

// Calls `wort` for each word of `text` in order (runs of characters that
// are no space) and `absatz` at the end of each of its lines.
template <class Wort, class Absatz> void Woerter(QStringView text, Wort wort, Absatz absatz)
{
    qsizetype anfang = -1;
    // Runs one step past the last character, so that a word reaching the end is still reported and
    // the last line closed. Hence an empty text has one line, and "a\n" has two.
    for (qsizetype i = 0; i <= text.size(); ++i) {
        const bool ende = i == text.size();
        const bool trennt = ende || text[i].isSpace();
        if (trennt && anfang >= 0) {
            wort(text.mid(anfang, i - anfang));
            anfang = -1;
        } else if (!trennt && anfang < 0) {
            anfang = i;
        }
        if (ende || text[i] == u'\n')
            absatz();
    }
}

} // namespace

Textmass::Textmass(const QFont& schrift) : masse_(schrift)
{
    // Negative means not yet measured; a real width may be 0, so 0 could not serve as the mark.
    latin_.fill(-1);
}

// Expects exactly one character, as one unit or a surrogate pair; an empty view would have no
// front.
double Textmass::Zeichenbreite(QStringView zeichen) const
{
    const char16_t erstes = zeichen.front().unicode();
    if (erstes < latin_.size()) {
        double& breite = latin_[erstes];
        if (breite < 0)
            breite = masse_.horizontalAdvance(QChar(erstes));
        return breite;
    }
    const char32_t punkt = zeichen.size() == 2 ? QChar::surrogateToUcs4(zeichen[0], zeichen[1]) : erstes;
    const auto gefunden = andere_.constFind(punkt);
    if (gefunden != andere_.cend())
        return *gefunden;
    return *andere_.insert(punkt, masse_.horizontalAdvance(zeichen.toString()));
}

double Textmass::Breite(QStringView text) const
{
    double breite = 0;
    for (qsizetype i = 0; i < text.size();) {
        // Most of a register is Latin-1, its widths at hand.
        if (const char16_t c = text[i].unicode(); c < latin_.size() && latin_[c] >= 0) {
            breite += latin_[c];
            ++i;
            continue;
        }
        const qsizetype laenge = Zeichenlaenge(text, i);
        breite += Zeichenbreite(text.mid(i, laenge));
        i += laenge;
    }
    return breite;
}

double Textmass::Wortbreite(QStringView text) const
{
    double breite = 0;
    Woerter(
        text, [&](QStringView wort) { breite = std::max(breite, Breite(wort)); }, [] {});
    return breite;
}

// Counts lines the same way with or without a list to fill: the text of a line is built only for
// the list, its width in either case. Spaces between words shrink to one, and spaces at a line's
// start or end vanish.
int Textmass::Umbrechen(QStringView text, double breite, QStringList* zeilen) const
{
    const double leer = Zeichenbreite(u" ");
    int anzahl = 0;
    QString zeile;
    double belegt = -1; // the width of the line begun; none yet
    const auto ausgeben = [&] {
        ++anzahl;
        if (zeilen)
            zeilen->append(zeile);
        zeile.clear();
        belegt = -1;
    };
    // A negative width means that the line has no word yet, so the first one gets no space before
    // it.
    const auto anfuegen = [&](QStringView wort, double wortbreite) {
        if (zeilen && belegt >= 0)
            zeile += u' ';
        if (zeilen)
            zeile += wort;
        belegt = belegt < 0 ? wortbreite : belegt + leer + wortbreite;
    };
    const auto neues_wort = [&](QStringView wort) {
        const double wortbreite = Breite(wort);
        if (belegt >= 0 && belegt + leer + wortbreite <= breite) {
            anfuegen(wort, wortbreite);
            return;
        }
        if (belegt >= 0)
            ausgeben();
        // Wider than the cell: broken where the cell ends.
        qsizetype von = 0;
        double stueck = 0;
        // Entered only by a word wider than the cell. At width 10 with characters of 4, "abcde"
        // fills "ab" and "cd" and leaves "e" over. Asking for i > von puts at least one character
        // on a line, so even a cell narrower than a character gives no empty pieces.
        for (qsizetype i = 0; i < wort.size() && wortbreite > breite;) {
            const qsizetype laenge = Zeichenlaenge(wort, i);
            const double zeichen = Zeichenbreite(wort.mid(i, laenge));
            if (stueck + zeichen > breite && i > von) {
                anfuegen(wort.mid(von, i - von), stueck);
                ausgeben();
                von = i;
                stueck = 0;
            }
            stueck += zeichen;
            i += laenge;
        }
        // The remainder stays on the open line, with its own width, so the next word may still
        // join it.
        anfuegen(wort.mid(von), wortbreite > breite ? stueck : wortbreite);
    };
    Woerter(text, neues_wort, ausgeben);
    return anzahl;
}

QString Textmass::Gekuerzt(QStringView text, double breite) const
{
    if (Breite(text) <= breite)
        return text.toString();
    // The ellipsis is reserved from the start: at width 10, with characters of 2 and an ellipsis
    // of 3, "abcdef" becomes "abc…", 9 wide. Where not one character fits beside it, "…" stands
    // alone, even if wider than the cell.
    const double punkte = Breite(u"…");
    double belegt = 0;
    qsizetype i = 0;
    while (i < text.size()) {
        const qsizetype laenge = Zeichenlaenge(text, i);
        const double zeichen = Zeichenbreite(text.mid(i, laenge));
        if (belegt + zeichen + punkte > breite)
            break;
        belegt += zeichen;
        i += laenge;
    }
    return text.left(i).toString() + "…";
}
