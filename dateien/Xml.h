#pragma once

// Reading the XML parts of a workbook as outside input: no DTD (so no
// entity that expands without end), and the German message where a part is
// no valid XML.

#include <QXmlStreamReader>

#include <string>
#include <string_view>

// Reads the next token: false at the end of the document, on an error, and
// at a DTD or an entity reference, which is then the error.
bool Naechstes_Token(QXmlStreamReader& xml);

// The text of the element the reader stands on: the text of its <t>
// elements, rich-text runs joined, phonetic hints (rPh) left out, and no
// blanks that only stand between tags. Characters XML cannot hold come as
// _xHHHH_ (_x000D_ for a carriage return) and are put back.
void Textinhalt(QXmlStreamReader& xml, std::string& ziel);

// The text of a simple element (<v>), whatever it holds.
void Elementtext(QXmlStreamReader& xml, std::string& ziel);

// "Die Excel-Datei ist beschädigt: <teil> ist kein gültiges XML (Zeile 3)",
// or that it holds a DTD.
std::string Xml_Fehler(const QXmlStreamReader& xml, std::string_view teil);

// What every message about a damaged workbook begins with.
inline constexpr std::string_view Beschaedigt = "Die Excel-Datei ist beschädigt";

// The text as UTF-8.
std::string Utf8(QStringView text);
void Utf8_Anhaengen(QStringView text, std::string& ziel);
