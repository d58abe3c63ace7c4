/*
 * Tells a workbook from CSV by its leading bytes, which are peeked at and not consumed, so the
 * reader that follows still starts at the same place. The signatures are tried in turn: an OLE
 * compound file and an OpenDocument package fail with a message, and another zip counts as a
 * workbook. What matches no signature is CSV, an empty file included.
 */
#include "dateien/Format.h"

#include <QFileInfo>

namespace {

std::string Name(const QString& pfad)
{
    if (pfad.isEmpty())
        return "Die Standardeingabe";
    return "„" + QFileInfo(pfad).fileName().toStdString() + "“";
}

// An OLE compound file: an old workbook, or a new one sealed with a password,
// whose package then lies in a stream of this name.
std::string Verbundformat(QFile& datei, const QString& pfad)
{
    // Names in a compound file's directory are UTF-16LE, so the E is sought as the bytes 45 00.
    QByteArray utf16;
    for (const char c : QByteArray("EncryptedPackage"))
        utf16 += QByteArray(1, c) + QByteArray(1, '\0');
    if (datei.peek(8 << 20).contains(utf16))
        return Name(pfad) +
               " ist verschlüsselt (mit einem Kennwort geschützt); bitte ohne Kennwort als .xlsx speichern.";
    return Name(pfad) + " ist eine ältere Excel-Datei (.xls); bitte als .xlsx speichern.";
}

} // namespace

Versuch<Dateiformat> Format_Erkennen(QFile& datei, const QString& pfad)
{
    if (datei.isSequential())
        return Dateiformat::Csv;
    const QByteArray anfang = datei.peek(128);
    if (anfang.startsWith(QByteArray("\xD0\xCF\x11\xE0\xA1\xB1\x1A\xE1", 8)))
        return Fehlschlag{Fehlerart::Format, Verbundformat(datei, pfad)};
    if (!anfang.startsWith("PK\x03\x04"))
        return Dateiformat::Csv;
    if (anfang.mid(30, 8) == "mimetype" && anfang.mid(38).startsWith("application/vnd.oasis.opendocument"))
        return Fehlschlag{Fehlerart::Format,
                          Name(pfad) + " ist eine OpenDocument-Tabelle (.ods); bitte als .xlsx oder CSV speichern."};
    return Dateiformat::Arbeitsmappe;
}
