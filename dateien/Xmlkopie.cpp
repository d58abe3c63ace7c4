/*
 * Rewrites an XML part token by token: Umschreiben offers each token it reads to a callback, which
 * may write something else in its place, and copies the token where the callback returns false.
 * Anfang_Kopieren takes its attributes separately from the reader, so an element can be copied
 * with a changed list.
 */
#include "dateien/Xmlkopie.h"

#include "dateien/Xml.h"

#include <QBuffer>

void Anfang_Kopieren(const QXmlStreamReader& xml, const QXmlStreamAttributes& attribute, QXmlStreamWriter& aus)
{
    // Names as they are written, so that the writer declares nothing of
    // its own.
    aus.writeStartElement(xml.qualifiedName().toString());
    // The reader keeps namespace declarations apart from the attributes, so without this loop the
    // copied prefixes would stand undeclared.
    for (const QXmlStreamNamespaceDeclaration& n : xml.namespaceDeclarations())
        aus.writeAttribute(n.prefix().isEmpty() ? QString("xmlns") : "xmlns:" + n.prefix().toString(),
                           n.namespaceUri().toString());
    for (const QXmlStreamAttribute& a : attribute)
        aus.writeAttribute(a.qualifiedName().toString(), a.value().toString());
}

void Token_Kopieren(const QXmlStreamReader& xml, QXmlStreamWriter& aus)
{
    switch (xml.tokenType()) {
    // Without a DTD, a document stands alone whatever it said.
    case QXmlStreamReader::StartDocument: aus.writeStartDocument("1.0", true); break;
    case QXmlStreamReader::StartElement: Anfang_Kopieren(xml, xml.attributes(), aus); break;
    case QXmlStreamReader::EndElement: aus.writeEndElement(); break;
    case QXmlStreamReader::Characters:
        if (xml.isCDATA())
            aus.writeCDATA(xml.text().toString());
        else
            aus.writeCharacters(xml.text().toString());
        break;
    case QXmlStreamReader::Comment: aus.writeComment(xml.text().toString()); break;
    case QXmlStreamReader::ProcessingInstruction:
        aus.writeProcessingInstruction(xml.processingInstructionTarget().toString(),
                                       xml.processingInstructionData().toString());
        break;
    // The end of the document is written by Umschreiben, after its loop.
    default: break;
    }
}

// Keeps the colon, so that a local name can be appended directly: "x:row" gives "x:", "row" an
// empty string.
QString Praefix(QStringView name)
{
    const qsizetype doppelpunkt = name.indexOf(u':');
    return doppelpunkt < 0 ? QString() : name.left(doppelpunkt + 1).toString();
}

Versuch<QByteArray> Umschreiben(const QByteArray& alt, std::string_view teil, const Aenderung& aenderung)
{
    QXmlStreamReader xml(alt);
    QByteArray neu;
    QBuffer puffer(&neu);
    puffer.open(QIODevice::WriteOnly);
    QXmlStreamWriter aus(&puffer);
    bool begonnen = false;
    while (Naechstes_Token(xml)) {
        // A part without a declaration gets one.
        if (!std::exchange(begonnen, true) && xml.tokenType() != QXmlStreamReader::StartDocument)
            aus.writeStartDocument("1.0", true);
        // A callback that takes over a start tag must account for its end tag too, or the copied
        // end closes the wrong element.
        if (!aenderung(xml, aus))
            Token_Kopieren(xml, aus);
    }
    // The loop ends alike at the document's end and on an error, when `neu` holds only part of the
    // text.
    if (xml.hasError())
        return Fehlschlag{Fehlerart::Format, Xml_Fehler(xml, teil)};
    aus.writeEndDocument();
    return neu;
}
