/*
 * Reads the shared texts and the cell formats of a workbook as XML streams into lists that cells
 * refer to by number. Each item therefore adds exactly one entry, in file order, even an empty
 * text or a format without a date. Both readers fill what the caller passes in and may leave it
 * partly filled when they fail.
 */
#include "dateien/Mappenteile.h"

#include "dateien/Excelgrenzen.h"
#include "dateien/Xml.h"

#include <QHash>
#include <QXmlStreamReader>

#include <algorithm>

namespace {

// Texts the cells share are held in memory.
constexpr std::size_t Max_Gemeinsamer_Text = std::size_t{512} << 20;
constexpr std::size_t Max_Zellformate = 65536;

// Built-in number formats that show dates or times.
bool Eingebautes_Datum(int id)
{
    // Both ends of each range count; times such as 18 to 21 are in it, too.
    return (id >= 14 && id <= 22) || (id >= 27 && id <= 36) || (id >= 45 && id <= 47) || (id >= 50 && id <= 58);
}

// A format code shows a date where it has day, month or year outside quotes
// and brackets ("dd/mm/yyyy", "[$-407]TT.MM.JJJJ" is read by Excel with the
// English letters).
bool Datumsformat(QStringView code)
{
    // Only d and y decide, as m can also mean minutes: "hh:mm" gives false. Skipping brackets
    // keeps the d of "[Red]0.00" from counting. A stray "]" leaves the depth at 0.
    bool zitat = false;
    int klammer = 0;
    for (const QChar c : code) {
        if (c == u'"')
            zitat = !zitat;
        else if (!zitat && c == u'[')
            ++klammer;
        else if (!zitat && c == u']')
            klammer = std::max(0, klammer - 1);
        else if (!zitat && klammer == 0 && (c == u'd' || c == u'D' || c == u'y' || c == u'Y'))
            return true;
    }
    return false;
}

} // namespace

// Texts "ab" and "cde" end at 2 and 5, so text 1 is the 3 bytes from 2. `i` must be below
// Anzahl(), and the view holds only until the next Anhaengen, which may move the buffer.
std::string_view Gemeinsame_Texte::Text(std::size_t i) const
{
    const std::size_t anfang = i == 0 ? 0 : enden_[i - 1];
    return std::string_view(text_).substr(anfang, enden_[i] - anfang);
}

void Gemeinsame_Texte::Anhaengen(std::string_view text)
{
    std::string zelle(text);
    gekuerzt_.push_back(Auf_Zellgroesse(zelle));
    text_ += zelle;
    enden_.push_back(text_.size());
}

// Keeps the first Excel_Max_Zeichen characters and adds "…". The cut falls on the first byte of
// the next character, so none is split; a text of just that length stays whole.
bool Auf_Zellgroesse(std::string& text)
{
    // Characters, not bytes: a UTF-8 character begins with any byte but a
    // continuation byte.
    std::size_t zeichen = 0;
    for (std::size_t i = 0; i < text.size(); ++i) {
        if ((static_cast<unsigned char>(text[i]) & 0xC0) != 0x80 && ++zeichen > Excel_Max_Zeichen) {
            text.resize(i);
            text += "…";
            return true;
        }
    }
    return false;
}

// Being stopped by `weiter` also counts as success, with the texts read so far, so the caller must
// remember that it stopped. The size limit counts texts before they are cut.
Versuch<void> Gemeinsame_Texte_Lesen(QIODevice& geraet, Gemeinsame_Texte& texte, const std::function<bool()>& weiter)
{
    QXmlStreamReader xml(&geraet);
    std::string text;
    std::size_t gesamt = 0;
    while (Naechstes_Token(xml)) {
        if (xml.isStartElement() && xml.name() == u"si") {
            text.clear();
            Textinhalt(xml, text);
            gesamt += text.size();
            if (gesamt > Max_Gemeinsamer_Text)
                return Fehlschlag{Fehlerart::Format, std::string(Beschaedigt) + ": die gemeinsamen Texte sind zu groß"};
            texte.Anhaengen(text);
            if (texte.Anzahl() % 4096 == 0 && !weiter())
                return {};
        }
    }
    if (xml.hasError())
        return Fehlschlag{Fehlerart::Format, Xml_Fehler(xml, "die Tabelle der gemeinsamen Texte")};
    return {};
}

// Appends to `datum`, so it must come in empty for places to match the cells' format numbers. An
// `xf` outside cellXfs is passed over, as it would shift them.
Versuch<void> Datumsstile_Lesen(QIODevice& geraet, std::vector<bool>& datum)
{
    QXmlStreamReader xml(&geraet);
    QHash<int, bool> eigene; // numFmtId → shows a date
    bool in_zellstilen = false;
    while (Naechstes_Token(xml)) {
        if (xml.isStartElement()) {
            const QStringView name = xml.name();
            const QXmlStreamAttributes a = xml.attributes();
            if (name == u"numFmt") {
                eigene.insert(a.value(QLatin1StringView("numFmtId")).toInt(),
                              Datumsformat(a.value(QLatin1StringView("formatCode"))));
            } else if (name == u"cellXfs") {
                in_zellstilen = true;
            } else if (name == u"xf" && in_zellstilen) {
                const int id = a.value(QLatin1StringView("numFmtId")).toInt();
                // The workbook's own format wins over a built-in one of the same number. A missing
                // numFmtId reads as 0, which is no date.
                datum.push_back(eigene.contains(id) ? eigene.value(id) : Eingebautes_Datum(id));
                if (datum.size() > Max_Zellformate)
                    return Fehlschlag{Fehlerart::Format, std::string(Beschaedigt) + ": zu viele Zellformate"};
            }
        } else if (xml.isEndElement() && xml.name() == u"cellXfs") {
            in_zellstilen = false;
        }
    }
    if (xml.hasError())
        return Fehlschlag{Fehlerart::Format, Xml_Fehler(xml, "die Formatvorlagen")};
    return {};
}
