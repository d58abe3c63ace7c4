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

using Teile = QList<QPair<QString, QByteArray>>;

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
    Teile teile = {{"_rels/.rels", Paketbeziehungen},
                   {"xl/workbook.xml", mappe},
                   {"xl/_rels/workbook.xml.rels", rels},
                   {"xl/sharedStrings.xml", gemeinsam}};
    if (!stile.isEmpty())
        teile.append({"xl/styles.xml", stile});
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
