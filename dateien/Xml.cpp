/*
 * Pulls text out of XML parts through a QXmlStreamReader and appends it to the caller's string as
 * UTF-8. Textinhalt and Elementtext step with Naechstes_Token, which stops at a DTD or an entity
 * reference. They return nothing, so a failure stays in the reader, where Xml_Fehler turns it into
 * a German message.
 */
#include "dateien/Xml.h"

namespace {

constexpr QStringView DTD_Fehler = u"DTD";

int Hexziffer(char c)
{
    if (c >= '0' && c <= '9')
        return c - '0';
    if (c >= 'a' && c <= 'f')
        return c - 'a' + 10;
    if (c >= 'A' && c <= 'F')
        return c - 'A' + 10;
    return -1;
}

// _xHHHH_ as the character it stands for, from `ab` on.
void Maskierte_Zeichen(std::string& text, std::size_t ab)
{
    std::size_t lesen = text.find("_x", ab);
    if (lesen == std::string::npos)
        return;
    std::size_t schreiben = lesen;
    while (lesen < text.size()) {
        int punkt = -1;
        // The length test comes before the look at the closing underscore, which keeps that index
        // inside the text. For _x0041_ punkt runs 0, 0, 4, 65, which is A; a digit that is not
        // hexadecimal makes it -1 and the underscore is copied as it stands.
        if (text.compare(lesen, 2, "_x") == 0 && lesen + 7 <= text.size() && text[lesen + 6] == '_') {
            punkt = 0;
            for (std::size_t k = 2; k < 6 && punkt >= 0; ++k) {
                const int ziffer = Hexziffer(text[lesen + k]);
                punkt = ziffer < 0 ? -1 : punkt * 16 + ziffer;
            }
        }
        if (punkt < 0) {
            text[schreiben++] = text[lesen++];
            continue;
        }
        const QByteArray zeichen = QString(QChar(static_cast<char16_t>(punkt))).toUtf8();
        for (const char c : zeichen)
            text[schreiben++] = c; // never more bytes than the seven read
        // Decoded output is not scanned again: _x005F_x0041_ becomes the literal text _x0041_.
        lesen += 7;
    }
    text.resize(schreiben);
}

} // namespace

void Utf8_Anhaengen(QStringView text, std::string& ziel)
{
    // Register cells are mostly ASCII: those go over as they are.
    const std::size_t anfang = ziel.size();
    ziel.resize(anfang + static_cast<std::size_t>(text.size()));
    char* p = ziel.data() + anfang;
    for (const QChar c : text) {
        if (c.unicode() >= 0x80) {
            // Drops the ASCII bytes copied so far and converts the whole text at once.
            ziel.resize(anfang);
            const QByteArray bytes = text.toUtf8();
            ziel.append(bytes.constData(), static_cast<std::size_t>(bytes.size()));
            return;
        }
        *p++ = static_cast<char>(c.unicode());
    }
}

std::string Utf8(QStringView text)
{
    std::string utf8;
    Utf8_Anhaengen(text, utf8);
    return utf8;
}

bool Naechstes_Token(QXmlStreamReader& xml)
{
    // False means either the end or an error; callers tell them apart by the reader's error state.
    if (xml.atEnd())
        return false;
    xml.readNext();
    if (xml.tokenType() == QXmlStreamReader::DTD || xml.tokenType() == QXmlStreamReader::EntityReference) {
        xml.raiseError(DTD_Fehler.toString());
        return false;
    }
    return !xml.hasError() && xml.tokenType() != QXmlStreamReader::EndDocument;
}

void Textinhalt(QXmlStreamReader& xml, std::string& ziel)
{
    // Writers indent the parts of a text (<is>, <r>) with blanks of their
    // own; only what stands inside <t> is the text.
    const std::size_t anfang = ziel.size();
    // The reader must stand on the element's start tag, which counts as depth 1; the loop ends
    // having consumed its end tag.
    int tiefe = 1;
    int in_text = 0;
    while (tiefe > 0 && Naechstes_Token(xml)) {
        if (xml.isStartElement()) {
            if (xml.name() == u"rPh" || xml.name() == u"phoneticPr") {
                // This consumes the matching end tag as well, so tiefe must not be raised for it.
                xml.skipCurrentElement();
                continue;
            }
            ++tiefe;
            in_text += xml.name() == u"t";
        } else if (xml.isEndElement()) {
            --tiefe;
            in_text -= in_text > 0 && xml.name() == u"t";
        } else if (xml.isCharacters() && in_text > 0) {
            Utf8_Anhaengen(xml.text(), ziel);
        }
    }
    // Decoded only once all pieces are joined, since a text can arrive in several tokens; starting
    // at anfang leaves what ziel held before untouched.
    Maskierte_Zeichen(ziel, anfang);
}

void Elementtext(QXmlStreamReader& xml, std::string& ziel)
{
    // Unlike Textinhalt, this takes the characters at every depth and leaves _xHHHH_ undecoded.
    int tiefe = 1;
    while (tiefe > 0 && Naechstes_Token(xml)) {
        if (xml.isStartElement())
            ++tiefe;
        else if (xml.isEndElement())
            --tiefe;
        else if (xml.isCharacters())
            Utf8_Anhaengen(xml.text(), ziel);
    }
}

std::string Xml_Fehler(const QXmlStreamReader& xml, std::string_view teil)
{
    if (xml.errorString() == DTD_Fehler)
        return std::string(Beschaedigt) + ": " + std::string(teil) + " enthält eine DTD, die eine Arbeitsmappe nie hat";
    return std::string(Beschaedigt) + ": " + std::string(teil) + " ist kein gültiges XML (Zeile " +
           std::to_string(xml.lineNumber()) + ")";
}
