/*
 * Scans a text once for direction controls and right-to-left characters, and builds a changed copy
 * only if it finds either: the controls are dropped, and the rest is wrapped in an isolate where
 * right-to-left characters occur. The string_view overload converts first and then takes the same
 * path. Separately, a text document can be given left-to-right as its default direction.
 */
#include "verzeichnis/Fremdtext.h"

#include "regional/Kerntext.h"

#include <QTextDocument>
#include <QTextOption>

namespace {

constexpr char16_t Isolat_Anfang = u'\u2068'; // FIRST STRONG ISOLATE
constexpr char16_t Isolat_Ende = u'\u2069';   // POP DIRECTIONAL ISOLATE

// The controls that open an embedding, an override or an isolate, and those
// that close one.
bool Richtungssteuerung(QChar::Direction richtung)
{
    switch (richtung) {
    case QChar::DirLRE:
    case QChar::DirLRO:
    case QChar::DirRLE:
    case QChar::DirRLO:
    case QChar::DirPDF:
    case QChar::DirLRI:
    case QChar::DirRLI:
    case QChar::DirFSI:
    case QChar::DirPDI: return true;
    default: return false;
    }
}

bool Rechts_Nach_Links(QChar::Direction richtung)
{
    // Arabic-Indic digits (DirAN) count too, so a text of such digits alone is isolated.
    return richtung == QChar::DirR || richtung == QChar::DirAL || richtung == QChar::DirAN;
}

} // namespace

QString Fremdtext(const QString& text)
{
    bool steuerung = false;
    bool rechts_nach_links = false;
    for (qsizetype i = 0; i < text.size(); ++i) {
        char32_t zeichen = text[i].unicode();
        // Right-to-left scripts have letters past the first plane too (Adlam).
        if (text[i].isHighSurrogate() && i + 1 < text.size() && text[i + 1].isLowSurrogate()) {
            zeichen = QChar::surrogateToUcs4(text[i], text[i + 1]);
            ++i;
        }
        const QChar::Direction richtung = QChar::direction(zeichen);
        steuerung = steuerung || Richtungssteuerung(richtung);
        rechts_nach_links = rechts_nach_links || Rechts_Nach_Links(richtung);
    }
    if (!steuerung && !rechts_nach_links)
        return text;
    QString gezeigt;
    gezeigt.reserve(text.size() + 2);
    if (rechts_nach_links)
        gezeigt += QChar(Isolat_Anfang);
    // Going by single code units is enough: the controls all lie in the first plane, so surrogate
    // pairs pass through whole. The isolate's own marks are added outside this loop, which would
    // drop them. "A", U+202E, "B" becomes plain "AB".
    for (const QChar zeichen : text)
        if (!Richtungssteuerung(zeichen.direction()))
            gezeigt += zeichen;
    if (rechts_nach_links)
        gezeigt += QChar(Isolat_Ende);
    return gezeigt;
}

QString Fremdtext(std::string_view text)
{
    return Fremdtext(Als_QString(text));
}

void Von_Links_Nach_Rechts(QTextDocument& dokument)
{
    // Starting from the present option keeps its other settings, such as wrapping.
    QTextOption option = dokument.defaultTextOption();
    option.setTextDirection(Qt::LeftToRight);
    dokument.setDefaultTextOption(option);
}
