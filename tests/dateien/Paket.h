#pragma once

// Hand-made workbooks for the tests: a zip of the parts given, so that every
// corner of the format can be written down as XML.

#include <quazip/quazip.h>
#include <quazip/quazipfile.h>
#include <quazip/quazipnewinfo.h>

#include <QBuffer>
#include <QByteArray>
#include <QList>
#include <QPair>
#include <QString>

#include <zlib.h>

using Teile = QList<QPair<QString, QByteArray>>;

// A part of a workbook file as it is stored; nothing where it has none.
inline QByteArray Teil(const QString& mappe, const QString& teil)
{
    QuaZip zip(mappe);
    zip.open(QuaZip::mdUnzip);
    if (!zip.setCurrentFile(teil))
        return {};
    QuaZipFile datei(&zip);
    datei.open(QIODevice::ReadOnly);
    return datei.readAll();
}

// method 0 stores the parts as they are; Z_DEFLATED packs them.
inline QByteArray Zip(const Teile& teile, int methode = 0)
{
    QBuffer puffer;
    puffer.open(QIODevice::ReadWrite);
    QuaZip zip(&puffer);
    zip.open(QuaZip::mdCreate);
    for (const auto& [name, inhalt] : teile) {
        QuaZipFile datei(&zip);
        datei.open(QIODevice::WriteOnly, QuaZipNewInfo(name), nullptr, 0, methode, methode ? 6 : 0);
        datei.write(inhalt);
        datei.close();
    }
    zip.close();
    return puffer.data();
}

inline const QByteArray Paketbeziehungen =
    R"(<?xml version="1.0" encoding="UTF-8"?>
<Relationships xmlns="http://schemas.openxmlformats.org/package/2006/relationships"><Relationship Id="rId1" Type="http://schemas.openxmlformats.org/officeDocument/2006/relationships/officeDocument" Target="xl/workbook.xml"/></Relationships>)";

// A workbook whose sheets are given as (name, part) in workbook order; the
// parts' names say nothing of that order.
inline Teile Arbeitsmappe_Teile(const QList<QPair<QString, QString>>& blaetter, const QByteArray& gemeinsam,
                                const QByteArray& stile = {})
{
    QByteArray mappe = R"(<?xml version="1.0" encoding="UTF-8"?>
<workbook xmlns="http://schemas.openxmlformats.org/spreadsheetml/2006/main" xmlns:r="http://schemas.openxmlformats.org/officeDocument/2006/relationships"><sheets>)";
    QByteArray rels = R"(<?xml version="1.0" encoding="UTF-8"?>
<Relationships xmlns="http://schemas.openxmlformats.org/package/2006/relationships">)";
    int id = 1;
    for (const auto& [name, teil] : blaetter) {
        mappe += QString(R"(<sheet name="%1" sheetId="%2" r:id="rId%2"/>)").arg(name).arg(id).toUtf8();
        rels +=
            QString(
                R"(<Relationship Id="rId%1" Type="http://schemas.openxmlformats.org/officeDocument/2006/relationships/worksheet" Target="%2"/>)")
                .arg(id)
                .arg(teil)
                .toUtf8();
        ++id;
    }
    mappe += "</sheets></workbook>";
    rels +=
        R"(<Relationship Id="rId90" Type="http://schemas.openxmlformats.org/officeDocument/2006/relationships/sharedStrings" Target="sharedStrings.xml"/>)";
    if (!stile.isEmpty())
        rels +=
            R"(<Relationship Id="rId91" Type="http://schemas.openxmlformats.org/officeDocument/2006/relationships/styles" Target="/xl/styles.xml"/>)";
    rels += "</Relationships>";
    QByteArray typen = R"(<?xml version="1.0" encoding="UTF-8"?>
<Types xmlns="http://schemas.openxmlformats.org/package/2006/content-types"><Default Extension="rels" ContentType="application/vnd.openxmlformats-package.relationships+xml"/><Default Extension="xml" ContentType="application/xml"/>)";
    const auto typ = [&typen](const QString& teil, const char* art) {
        typen +=
            QString(
                R"(<Override PartName="/xl/%1" ContentType="application/vnd.openxmlformats-officedocument.spreadsheetml.%2+xml"/>)")
                .arg(teil, art)
                .toUtf8();
    };
    typ("workbook.xml", "sheet.main");
    for (const auto& [name, teil] : blaetter)
        typ(teil, "worksheet");
    typ("sharedStrings.xml", "sharedStrings");
    Teile teile = {{"_rels/.rels", Paketbeziehungen},
                   {"xl/workbook.xml", mappe},
                   {"xl/_rels/workbook.xml.rels", rels},
                   {"xl/sharedStrings.xml", gemeinsam}};
    if (!stile.isEmpty()) {
        teile.append({"xl/styles.xml", stile});
        typ("styles.xml", "styles");
    }
    // Last, so that the workbook stays the second part.
    teile.append({"[Content_Types].xml", typen + "</Types>"});
    return teile;
}

inline QByteArray Blatt(const QByteArray& zeilen)
{
    return R"(<?xml version="1.0" encoding="UTF-8"?>
<worksheet xmlns="http://schemas.openxmlformats.org/spreadsheetml/2006/main"><sheetData>)" +
           zeilen + "</sheetData></worksheet>";
}

inline QByteArray Gemeinsam(const QByteArray& eintraege)
{
    return R"(<?xml version="1.0" encoding="UTF-8"?>
<sst xmlns="http://schemas.openxmlformats.org/spreadsheetml/2006/main">)" +
           eintraege + "</sst>";
}

// A zip written byte by byte, for what no zip library writes: sizes and
// checksums that lie, names twice, claims of the 64-bit fields.
struct Roheintrag {
    QByteArray name;
    QByteArray daten; // as it lies in the zip: packed where methode is 8
    quint16 methode = 0;
    quint32 crc = 0; // what the entry claims of itself
    quint32 gepackt = 0;
    quint32 entpackt = 0;
    quint16 flags = 0;          // bit 3: sizes in a descriptor after the data
    quint64 zip64_entpackt = 0; // where set: the size both headers claim in their 64-bit fields
};

namespace rohzip {

inline void U16(QByteArray& b, quint16 w)
{
    b += static_cast<char>(w & 0xFF);
    b += static_cast<char>(w >> 8);
}

inline void U32(QByteArray& b, quint32 w)
{
    U16(b, static_cast<quint16>(w & 0xFFFF));
    U16(b, static_cast<quint16>(w >> 16));
}

inline void U64(QByteArray& b, quint64 w)
{
    U32(b, static_cast<quint32>(w & 0xFFFFFFFF));
    U32(b, static_cast<quint32>(w >> 32));
}

} // namespace rohzip

inline QByteArray Rohzip(const QList<Roheintrag>& eintraege)
{
    using namespace rohzip;
    QByteArray zip;
    QByteArray verzeichnis;
    for (const Roheintrag& e : eintraege) {
        QByteArray extra;
        if (e.zip64_entpackt) {
            U16(extra, 1);
            U16(extra, 16);
            U64(extra, e.zip64_entpackt);
            U64(extra, e.gepackt);
        }
        const quint32 entpackt = e.zip64_entpackt ? 0xFFFFFFFF : e.entpackt;
        const quint32 gepackt = e.zip64_entpackt ? 0xFFFFFFFF : e.gepackt;
        const auto versatz = static_cast<quint32>(zip.size());
        U32(zip, 0x04034b50);
        U16(zip, e.zip64_entpackt ? 45 : 20);
        U16(zip, e.flags);
        U16(zip, e.methode);
        U32(zip, 0); // time and date
        const bool danach = e.flags & 8;
        U32(zip, danach ? 0 : e.crc);
        U32(zip, danach ? 0 : gepackt);
        U32(zip, danach ? 0 : entpackt);
        U16(zip, static_cast<quint16>(e.name.size()));
        U16(zip, static_cast<quint16>(extra.size()));
        zip += e.name + extra + e.daten;
        if (danach) {
            U32(zip, 0x08074b50);
            U32(zip, e.crc);
            U32(zip, e.gepackt);
            U32(zip, e.entpackt);
        }
        U32(verzeichnis, 0x02014b50);
        U16(verzeichnis, 45);
        U16(verzeichnis, e.zip64_entpackt ? 45 : 20);
        U16(verzeichnis, e.flags);
        U16(verzeichnis, e.methode);
        U32(verzeichnis, 0);
        U32(verzeichnis, e.crc);
        U32(verzeichnis, gepackt);
        U32(verzeichnis, entpackt);
        U16(verzeichnis, static_cast<quint16>(e.name.size()));
        U16(verzeichnis, static_cast<quint16>(extra.size()));
        U32(verzeichnis, 0); // comment, disk
        U16(verzeichnis, 0);
        U32(verzeichnis, 0); // attributes
        U32(verzeichnis, versatz);
        verzeichnis += e.name + extra;
    }
    const auto anfang = static_cast<quint32>(zip.size());
    zip += verzeichnis;
    U32(zip, 0x06054b50);
    U32(zip, 0);
    U16(zip, static_cast<quint16>(eintraege.size()));
    U16(zip, static_cast<quint16>(eintraege.size()));
    U32(zip, static_cast<quint32>(verzeichnis.size()));
    U32(zip, anfang);
    U16(zip, 0);
    return zip;
}

// The parts of a workbook as stored entries with true sizes and checksums.
inline QList<Roheintrag> Roheintraege(const Teile& teile)
{
    QList<Roheintrag> eintraege;
    for (const auto& [name, inhalt] : teile) {
        Roheintrag e;
        e.name = name.toUtf8();
        e.daten = inhalt;
        e.crc = static_cast<quint32>(
            crc32(0, reinterpret_cast<const Bytef*>(inhalt.constData()), static_cast<uInt>(inhalt.size())));
        e.gepackt = e.entpackt = static_cast<quint32>(inhalt.size());
        eintraege.append(e);
    }
    return eintraege;
}
