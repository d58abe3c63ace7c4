// Saving a register over a workbook that holds more than the register: its
// other sheets stay as they were, with the texts they share, their formats,
// their order and whether they are hidden; one that cannot be read whole is
// not written over.

#include "dateien/Laden.h"
#include "dateien/Speichern.h"
#include "tests/dateien/Paket.h"
#include "tests/dateien/Registerdatei.h"

#include <gtest/gtest.h>

#include <QBuffer>
#include <QDir>
#include <QTemporaryDir>

namespace {

// Small xlsx packages are put together in memory part by part, written into a temporary folder and
// then saved over with the example register through Als_Xlsx_Speichern. Buero_Mappe is the common
// base: the helpers after it add a chart sheet, swap the workbook part or spoil a checksum, and
// the parameterised tests take the results as their cases. What stands in the file afterwards is
// judged twice, by content as Arbeitsmappe and Laden read it, and byte for byte by part. Where a
// save has to fail, the message, the old bytes and the folder's listing are checked instead.
const QString Beispiel = QBW_BEISPIEL;

// The line break is an ordinary literal joined to the raw one, since a raw literal would keep the
// backslash and the n as two characters.
const QByteArray Kopf = R"(<?xml version="1.0" encoding="UTF-8" standalone="yes"?>)"
                        "\n";

// The element may bring attributes: for `sst count="3" uniqueCount="2"` the whole text opens the
// element, and only what stands before the first space, `sst`, closes it. The prefix r is declared
// here, so the content can use r:id as it is. Content goes in unescaped and has to be well-formed
// already, unless a case wants it broken.
QByteArray Haupt(const QByteArray& element, const QByteArray& inhalt)
{
    return Kopf + "<" + element +
           R"( xmlns="http://schemas.openxmlformats.org/spreadsheetml/2006/main" xmlns:r="http://schemas.openxmlformats.org/officeDocument/2006/relationships">)" +
           inhalt + "</" + element.split(' ').front() + ">";
}

// Each entry is an id, the last word of the relationship's type and a target. Targets are relative
// to the folder of the part that owns the relationships: the workbook in xl names
// worksheets/sheet1.xml, a sheet in xl/worksheets names ../drawings/drawing1.xml.
QByteArray Beziehungen(const QList<std::array<const char*, 3>>& beziehungen)
{
    QByteArray xml = Kopf + R"(<Relationships xmlns="http://schemas.openxmlformats.org/package/2006/relationships">)";
    // The first literal is wrapped in a QByteArray because two plain character pointers cannot be
    // added.
    for (const auto& [id, typ, ziel] : beziehungen)
        xml += QByteArray(R"(<Relationship Id=")") + id +
               R"(" Type="http://schemas.openxmlformats.org/officeDocument/2006/relationships/)" + typ +
               R"(" Target=")" + ziel + R"("/>)";
    return xml + "</Relationships>";
}

// Part names are given without their leading slash, which is added here, and types without the
// part they share: "drawing" becomes application/vnd.openxmlformats-officedocument.drawing+xml. A
// part not listed falls under the default for its extension.
QByteArray Typen(const QList<std::pair<const char*, const char*>>& teile)
{
    QByteArray xml =
        Kopf + R"(<Types xmlns="http://schemas.openxmlformats.org/package/2006/content-types">)"
               R"(<Default Extension="rels" ContentType="application/vnd.openxmlformats-package.relationships+xml"/>)"
               R"(<Default Extension="xml" ContentType="application/xml"/>)";
    for (const auto& [teil, typ] : teile)
        xml += QByteArray(R"(<Override PartName="/)") + teil +
               R"(" ContentType="application/vnd.openxmlformats-officedocument.)" + typ + R"(+xml"/>)";
    return xml + "</Types>";
}

// A workbook as an office keeps it beside its register: a cover sheet whose
// texts are shared, with a date in a format of its own, a formula and a
// drawing; a hidden sheet that shares one of those texts; names, a print
// area, the calculation's chain. `verzeichnis`: a sheet "Verzeichnis" of
// the register's columns after them, with comments of its own.
Teile Buero_Mappe(bool verzeichnis)
{
    // Position, sheetId and relationship id are three different numbers: Lager is at position 1,
    // has sheetId 5 and is reached through rId2. Names with a localSheetId count by position, so
    // none of the three can stand in for another.
    QByteArray blaetter = R"(<sheet name="Deckblatt" sheetId="1" r:id="rId1"/>)"
                          R"(<sheet name="Lager" sheetId="5" state="hidden" r:id="rId2"/>)";
    // rId6 is resolved only by the relationship appended under the same condition further down;
    // the two have to change together.
    if (verzeichnis)
        blaetter += R"(<sheet name="Verzeichnis" sheetId="7" r:id="rId6"/>)";
    // Relationships and content types are gathered in lists first and turned into parts at the
    // very end, because the third sheet still adds to both.
    QList<std::array<const char*, 3>> mappenbeziehungen = {{"rId1", "worksheet", "worksheets/sheet1.xml"},
                                                           {"rId2", "worksheet", "worksheets/sheet2.xml"},
                                                           {"rId3", "sharedStrings", "sharedStrings.xml"},
                                                           {"rId4", "styles", "styles.xml"},
                                                           {"rId5", "calcChain", "calcChain.xml"}};
    QList<std::pair<const char*, const char*>> typen = {{"xl/workbook.xml", "spreadsheetml.sheet.main"},
                                                        {"xl/worksheets/sheet1.xml", "spreadsheetml.worksheet"},
                                                        {"xl/worksheets/sheet2.xml", "spreadsheetml.worksheet"},
                                                        {"xl/sharedStrings.xml", "spreadsheetml.sharedStrings"},
                                                        {"xl/styles.xml", "spreadsheetml.styles"},
                                                        {"xl/calcChain.xml", "spreadsheetml.calcChain"},
                                                        {"xl/drawings/drawing1.xml", "drawing"}};
    // The cells hang together by index. Text 0 is used by A1 of the cover sheet and A2 of Lager,
    // text 1 by B1 of the cover sheet: three uses of two texts, as the counts of sst say. Style 1
    // on A2 is the second xf, whose number format 14 is a built-in date, so 45000 reads as a date.
    // B2 keeps 84, twice the 42 in Lager!B1.
    Teile teile = {
        {"_rels/.rels", Paketbeziehungen},
        {"xl/workbook.xml",
         Haupt("workbook", R"(<bookViews><workbookView activeTab="0"/></bookViews><sheets>)" + blaetter +
                               R"(</sheets><definedNames><definedName name="_xlnm.Print_Area" localSheetId="0">)"
                               R"(Deckblatt!$A$1:$B$2</definedName><definedName name="Bestand">Lager!$A$1:$B$2)"
                               R"(</definedName></definedNames><calcPr calcId="191029"/>)")},
        {"xl/worksheets/sheet1.xml",
         Haupt("worksheet", R"(<sheetViews><sheetView tabSelected="1" workbookViewId="0"/></sheetViews><sheetData>)"
                            R"(<row r="1"><c r="A1" t="s"><v>0</v></c><c r="B1" t="s"><v>1</v></c></row>)"
                            R"(<row r="2"><c r="A2" s="1"><v>45000</v></c><c r="B2"><f>Lager!B1*2</f><v>84</v></c>)"
                            R"(</row></sheetData><drawing r:id="rId1"/>)")},
        {"xl/worksheets/_rels/sheet1.xml.rels", Beziehungen({{"rId1", "drawing", "../drawings/drawing1.xml"}})},
        {"xl/drawings/drawing1.xml",
         Kopf + R"(<xdr:wsDr xmlns:xdr="http://schemas.openxmlformats.org/drawingml/2006/spreadsheetDrawing"/>)"},
        {"xl/worksheets/sheet2.xml",
         Haupt("worksheet", R"(<sheetData><row r="1"><c r="A1" t="inlineStr"><is><t>Vorrat</t></is></c>)"
                            R"(<c r="B1"><v>42</v></c></row><row r="2"><c r="A2" t="s"><v>0</v></c></row>)"
                            R"(</sheetData>)")},
        {"xl/sharedStrings.xml",
         Haupt("sst count=\"3\" uniqueCount=\"2\"", "<si><t>Gefahrstoffe im Labor 2</t></si><si><t>Stand</t></si>")},
        {"xl/styles.xml",
         Haupt("styleSheet", R"(<fonts count="1"><font><sz val="10"/><name val="Arial"/></font></fonts>)"
                             R"(<fills count="2"><fill><patternFill patternType="none"/></fill><fill>)"
                             R"(<patternFill patternType="gray125"/></fill></fills><borders count="1"><border/>)"
                             R"(</borders><cellStyleXfs count="1"><xf numFmtId="0" fontId="0"/></cellStyleXfs>)"
                             R"(<cellXfs count="2"><xf numFmtId="0" fontId="0" xfId="0"/>)"
                             R"(<xf numFmtId="14" fontId="0" xfId="0" applyNumberFormat="1"/></cellXfs>)")},
        {"xl/calcChain.xml", Haupt("calcChain", R"(<c r="B2" i="1"/>)")}};
    if (verzeichnis) {
        mappenbeziehungen.append({"rId6", "worksheet", "worksheets/sheet3.xml"});
        typen.append(
            {{"xl/worksheets/sheet3.xml", "spreadsheetml.worksheet"}, {"xl/comments1.xml", "spreadsheetml.comments"}});
        // The comments are reached only through the relationships of sheet3.xml. With that sheet
        // replaced nothing refers to them any more, which is why a case expects them to go too.
        teile.append({{"xl/worksheets/sheet3.xml",
                       Haupt("worksheet", R"(<sheetData><row r="1"><c r="A1" t="inlineStr"><is><t>Stoff</t></is>)"
                                          R"(</c></row></sheetData>)")},
                      {"xl/worksheets/_rels/sheet3.xml.rels", Beziehungen({{"rId1", "comments", "../comments1.xml"}})},
                      {"xl/comments1.xml", Haupt("comments", "")}});
    }
    teile.append(
        {{"xl/_rels/workbook.xml.rels", Beziehungen(mappenbeziehungen)}, {"[Content_Types].xml", Typen(typen)}});
    return teile;
}

// A name that is not in the package gives empty bytes, just as an empty part would. Callers
// comparing a part that must survive therefore have to name one the package really has.
QByteArray Teil_Von(const Teile& teile, const QString& name)
{
    for (const auto& [teil, inhalt] : teile)
        if (teil == name)
            return inhalt;
    return {};
}

// One sheet's content in a form that can be compared. The date flags run through all rows in one
// list, while the texts keep the division into rows; equality needs both to match.
struct Blattinhalt {
    // Texts are copied into strings of their own, since a single Rohzeile is filled again for each
    // row.
    std::vector<std::vector<std::string>> zeilen;
    std::vector<bool> daten; // each cell's whether it is a date, row by row
    bool operator==(const Blattinhalt&) const = default;
};

// Every sheet of a workbook file, read as the register window reads them.
std::pair<QList<Blattinfo>, std::vector<Blattinhalt>> Blaetter_Lesen(const QByteArray& datei)
{
    // Declared before the workbook, so it is destroyed after it and stays open while the sheets
    // are read.
    QBuffer puffer;
    puffer.setData(datei);
    puffer.open(QIODevice::ReadOnly);
    Versuch<std::unique_ptr<Arbeitsmappe>> mappe = Arbeitsmappe::Oeffnen(puffer, [] { return true; });
    // An ASSERT would return without a value, which a function with a result cannot do. So the
    // failure is recorded here and the next lines leave with an empty pair, which the callers'
    // checks of names and sizes then catch.
    EXPECT_TRUE(mappe) << mappe.Meldung();
    if (!mappe)
        return {};
    std::vector<Blattinhalt> inhalte;
    for (int blatt = 0; blatt < (*mappe)->Blaetter().size(); ++blatt) {
        std::unique_ptr<Blattquelle> quelle = (*mappe)->Blatt(blatt, ',');
        Blattinhalt inhalt;
        Rohzeile zeile;
        // Kept outside the loop because the loop ends in two ways: a read that failed, or one that
        // succeeded and gave false for the end of the sheet. Only the first is a test failure, and
        // the check after the loop tells them apart.
        Versuch<bool> gelesen = true;
        while ((gelesen = quelle->Naechste(zeile)) && *gelesen) {
            inhalt.zeilen.emplace_back(zeile.felder.begin(), zeile.felder.end());
            for (const Zellwert& wert : zeile.werte)
                inhalt.daten.push_back(wert.datum);
        }
        EXPECT_TRUE(gelesen) << gelesen.Meldung();
        inhalte.push_back(inhalt);
    }
    return {(*mappe)->Blaetter(), inhalte};
}

// Without a sheet number the choice of sheet is left to Laden. If loading fails, the failure is
// already recorded and a null pointer comes back, so the result has to be tested before it is
// used.
std::shared_ptr<Registertabelle> Register(const QString& pfad, std::optional<int> blatt = std::nullopt)
{
    Leseauftrag auftrag;
    auftrag.pfad = pfad;
    auftrag.anzeige = Dezimalzeichen(',');
    auftrag.blatt = blatt;
    const Ladeergebnis ergebnis = Laden(auftrag);
    EXPECT_TRUE(ergebnis.tabelle) << ergebnis.tabelle.Meldung();
    return ergebnis.tabelle ? *ergebnis.tabelle : nullptr;
}

// Hidden sheets get a suffix, so that comparing one list of strings checks names, order and
// visibility together.
QStringList Namen(const QList<Blattinfo>& blaetter)
{
    QStringList namen;
    for (const Blattinfo& blatt : blaetter)
        namen << blatt.name + (blatt.ausgeblendet ? " (ausgeblendet)" : "");
    return namen;
}

// A third workbook with two sheets of its own, one sharing texts, one
// hidden: the register is added after them, and every sheet reads back as
// it was, part for part. Saved again, the register takes its own sheet's
// place, and the formats added the first time are taken again.
TEST(Ueberschreiben, DritteMappeBehaeltIhreBlaetter)
{
    QTemporaryDir ordner;
    const auto tabelle = Register(Beispiel);
    ASSERT_TRUE(tabelle);
    const QString pfad = ordner.filePath("buero.xlsx");
    const QByteArray vorher = Zip(Buero_Mappe(false), Z_DEFLATED);
    Schreiben(pfad, vorher);
    // The reference is read from the bytes in memory, before the file is saved over for the first
    // time.
    const auto [blaetter_vorher, inhalte_vorher] = Blaetter_Lesen(vorher);
    ASSERT_EQ(Namen(blaetter_vorher), QStringList({"Deckblatt", "Lager (ausgeblendet)"}));
    ASSERT_EQ(inhalte_vorher.size(), 2U);
    // The cells are A1, B1, A2, B2, and only A2 has the date style. Without this check, a reader
    // that recognised no dates would give equal flags before and after, and the later comparison
    // would prove nothing about formats.
    ASSERT_EQ(inhalte_vorher[0].daten, (std::vector<bool>{false, false, true, false}));

    // Empty in the first round; from then on the styles part as the round before left it.
    QByteArray stile;
    // Both rounds save to the same file, so the second depends on the first: it finds the sheet
    // Verzeichnis that was added and replaces it. The label also decides further down whether a
    // full calculation on load is expected.
    for (const char* mal : {"hinzugefügt", "ersetzt"}) {
        SCOPED_TRACE(mal);
        const auto gespeichert = Als_Xlsx_Speichern(*tabelle, pfad, ',');
        ASSERT_TRUE(gespeichert) << gespeichert.Meldung();
        EXPECT_EQ(Namen(gespeichert->blaetter), QStringList({"Deckblatt", "Lager (ausgeblendet)", "Verzeichnis"}));
        // Positions count from zero and include hidden sheets: Deckblatt 0, Lager 1, the register
        // 2.
        EXPECT_EQ(gespeichert->verzeichnis, 2);

        const auto [blaetter, inhalte] = Blaetter_Lesen(Inhalt(pfad));
        EXPECT_EQ(Namen(blaetter), Namen(gespeichert->blaetter));
        ASSERT_EQ(inhalte.size(), 3U);
        EXPECT_EQ(inhalte[0], inhalte_vorher[0]);
        EXPECT_EQ(inhalte[1], inhalte_vorher[1]);
        // With the shared texts unchanged to the byte, indices 0 and 1 in both old sheets still
        // mean the same texts. The register's own texts must therefore not have been put into that
        // table.
        for (const char* teil : {"xl/worksheets/sheet1.xml", "xl/worksheets/sheet2.xml", "xl/sharedStrings.xml",
                                 "xl/worksheets/_rels/sheet1.xml.rels", "xl/drawings/drawing1.xml", "_rels/.rels"})
            EXPECT_EQ(Teil(pfad, teil), Teil_Von(Buero_Mappe(false), teil)) << teil;

        // The register reads back from its sheet, also where none is named:
        // the first visible sheet is no register, the hidden one is passed over.
        for (const std::optional<int> blatt : {std::optional<int>(2), std::optional<int>()}) {
            const auto gelesen = Register(pfad, blatt);
            ASSERT_TRUE(gelesen);
            EXPECT_EQ(gelesen->Kopf(), tabelle->Kopf());
            ASSERT_EQ(gelesen->Zeilen(), tabelle->Zeilen());
            EXPECT_EQ(gelesen->Feld(5, 0), tabelle->Feld(5, 0));
        }

        // The cover sheet stays the one shown, alone: two chosen would open
        // grouped. Its print area and the names stay; the chain goes.
        const QByteArray mappe = Teil(pfad, "xl/workbook.xml");
        EXPECT_TRUE(mappe.contains(R"(<definedName name="_xlnm.Print_Area" localSheetId="0">Deckblatt!$A$1:$B$2<)"));
        EXPECT_TRUE(mappe.contains(R"(<definedName name="Bestand">Lager!$A$1:$B$2<)"));
        // The filter's name belongs to the sheet at position 2, the register's. Its range is 17
        // columns, A to Q, and 33 rows, so it changes when the example register does.
        EXPECT_TRUE(mappe.contains(R"(<definedName name="_xlnm._FilterDatabase" localSheetId="2" hidden="1">)"
                                   R"('Verzeichnis'!$A$1:$Q$33</definedName>)"))
            << mappe.toStdString();
        // In the second round the name left by the replaced sheet must have gone, or two filters
        // would be defined for one sheet.
        EXPECT_EQ(mappe.count("_FilterDatabase"), 1);
        EXPECT_TRUE(Teil(pfad, "xl/calcChain.xml").isEmpty());
        // Dropping the part alone would leave a content type and a relationship pointing at
        // nothing, so both lists are searched as well.
        for (const char* teil : {"[Content_Types].xml", "xl/_rels/workbook.xml.rels"})
            EXPECT_FALSE(Teil(pfad, teil).contains("calcChain")) << teil;
        // Whichever of the two names the register's part has in a round, the other yields empty
        // bytes and passes.
        for (const char* teil : {"xl/worksheets/sheet3.xml", "xl/worksheets/sheet4.xml"})
            EXPECT_FALSE(Teil(pfad, teil).contains("tabSelected")) << teil;
        // Other sheets' formulas may read the register: where it replaced a
        // sheet, Excel calculates anew on opening.
        EXPECT_EQ(mappe.contains(R"(<calcPr calcId="191029" fullCalcOnLoad="1"/>)"), QByteArray(mal) == "ersetzt");

        // The workbook's own formats keep their numbers; ours are added once.
        const QByteArray neue_stile = Teil(pfad, "xl/styles.xml");
        // Two formats of the workbook and five added make seven. The old two have to stay in
        // front, because the cover sheet's date refers to its format by index 1.
        EXPECT_TRUE(
            neue_stile.contains(R"(<cellXfs count="7"><xf numFmtId="0" fontId="0" xfId="0"/><xf numFmtId="14")"))
            << neue_stile.toStdString();
        // Adding the five formats again would make twelve in the second round; equal bytes show
        // that the existing ones were found.
        if (!stile.isEmpty()) {
            EXPECT_EQ(neue_stile, stile);
        }
        stile = neue_stile;
    }
    // Hidden files are listed too, so that a temporary file left beside the workbook would show
    // up.
    EXPECT_EQ(QDir(ordner.path()).entryList(QDir::Files | QDir::Hidden), QStringList{"buero.xlsx"});
}

// Which sheet the register takes: the one it was read from, in the opened
// workbook; else one called Verzeichnis; else one of its own, under a name
// no other sheet has. What the sheet replaced alone had goes with it.
struct Blattwahl {
    const char* name;
    Teile mappe;
    // Name of the sheet the register was read from, handed to the save; left empty where the sheet
    // is to be found by its name.
    QString gelesen_aus;
    QStringList blaetter; // after the save
    // Position in the list `blaetter`, from zero, hidden sheets counted.
    int verzeichnis;
    QStringList weg;     // parts no longer there
    QStringList bleiben; // parts still there
};

class Welches_Blatt : public testing::TestWithParam<Blattwahl> {};

// Each case starts from a folder and a file of its own and saves once. The sheet list is checked
// as the save reports it and again as the file reads, then the register is read back from the
// reported position, and last come the parts.
TEST_P(Welches_Blatt, Ersetzt_Oder_Hinzugefuegt)
{
    const Blattwahl& fall = GetParam();
    QTemporaryDir ordner;
    const auto tabelle = Register(Beispiel);
    const QString pfad = ordner.filePath("mappe.xlsx");
    Schreiben(pfad, Zip(fall.mappe));
    const auto gespeichert = Als_Xlsx_Speichern(*tabelle, pfad, ',', {}, fall.gelesen_aus);
    ASSERT_TRUE(gespeichert) << gespeichert.Meldung();
    EXPECT_EQ(Namen(gespeichert->blaetter), fall.blaetter);
    EXPECT_EQ(gespeichert->verzeichnis, fall.verzeichnis);
    EXPECT_EQ(Namen(Blaetter_Lesen(Inhalt(pfad)).first), fall.blaetter);
    const auto gelesen = Register(pfad, fall.verzeichnis);
    ASSERT_TRUE(gelesen);
    EXPECT_EQ(gelesen->Zeilen(), tabelle->Zeilen());
    const QByteArray typen = Teil(pfad, "[Content_Types].xml");
    // A removed part must be missing from the package and from the content types as well.
    for (const QString& teil : fall.weg) {
        EXPECT_TRUE(Teil(pfad, teil).isEmpty()) << teil.toStdString();
        EXPECT_FALSE(typen.contains(teil.toUtf8())) << teil.toStdString();
    }
    for (const QString& teil : fall.bleiben)
        EXPECT_EQ(Teil(pfad, teil), Teil_Von(fall.mappe, teil)) << teil.toStdString();
}

// A chart sheet called Verzeichnis, which a register cannot take the place of.
Teile Mit_Diagrammblatt()
{
    // Three edits have to agree: the sheet entry and the relationship share rId9, and the
    // relationship's target, taken from xl, is the part appended below.
    Teile teile = Buero_Mappe(false);
    for (auto& [name, inhalt] : teile) {
        if (name == "xl/workbook.xml")
            inhalt.replace("</sheets>", R"(<sheet name="VERZEICHNIS" sheetId="9" r:id="rId9"/></sheets>)");
        if (name == "xl/_rels/workbook.xml.rels")
            inhalt.replace(
                "</Relationships>",
                R"(<Relationship Id="rId9" Type="http://schemas.openxmlformats.org/officeDocument/2006/relationships/chartsheet" Target="chartsheets/sheet1.xml"/></Relationships>)");
    }
    // Appended after the loop, since growing the list while it is being walked could invalidate
    // the references in use.
    teile.append({"xl/chartsheets/sheet1.xml", Haupt("chartsheet", "")});
    return teile;
}

// In the second case the sheet read from wins although a Verzeichnis exists, and it keeps its name
// and stays hidden. In the third, VERZEICHNIS counts as the same name regardless of case, so the
// new sheet becomes "Verzeichnis (2)"; the chart sheet is not in the list of sheets, which is why
// the position is 2 and not 3.
INSTANTIATE_TEST_SUITE_P(
    Ueberschreiben, Welches_Blatt,
    testing::Values(Blattwahl{"Blatt_Verzeichnis_ersetzt",
                              Buero_Mappe(true),
                              {},
                              {"Deckblatt", "Lager (ausgeblendet)", "Verzeichnis"},
                              2,
                              {"xl/worksheets/sheet3.xml", "xl/worksheets/_rels/sheet3.xml.rels", "xl/comments1.xml"},
                              {"xl/worksheets/sheet1.xml", "xl/worksheets/sheet2.xml", "xl/drawings/drawing1.xml"}},
                    Blattwahl{"Gelesenes_Blatt_ersetzt",
                              Buero_Mappe(true),
                              "Lager",
                              {"Deckblatt", "Lager (ausgeblendet)", "Verzeichnis"},
                              1,
                              {"xl/worksheets/sheet2.xml"},
                              {"xl/worksheets/sheet3.xml", "xl/comments1.xml", "xl/sharedStrings.xml"}},
                    Blattwahl{"Diagramm_heisst_Verzeichnis",
                              Mit_Diagrammblatt(),
                              {},
                              {"Deckblatt", "Lager (ausgeblendet)", "Verzeichnis (2)"},
                              2,
                              {"xl/calcChain.xml"},
                              {"xl/chartsheets/sheet1.xml", "xl/worksheets/sheet1.xml", "xl/worksheets/sheet2.xml"}}),
    [](const testing::TestParamInfo<Blattwahl>& info) { return std::string(info.param.name); });

// A file there that cannot be read whole is not written over: its sheets
// would be lost. The message says why, and the file stays byte for byte.
struct Unlesbar {
    const char* name;
    QByteArray datei;
    // Only has to occur somewhere in the message, between the fixed beginning and the fixed end.
    std::string grund;
};

class Nicht_Ueberschrieben : public testing::TestWithParam<Unlesbar> {};

// The message is checked in three pieces, since only the reason in brackets differs between the
// cases. Afterwards the file must hold its old bytes and be alone in the folder, also where the
// save failed halfway through copying.
TEST_P(Nicht_Ueberschrieben, Meldung_Und_Alte_Datei)
{
    const Unlesbar& fall = GetParam();
    QTemporaryDir ordner;
    const auto tabelle = Register(Beispiel);
    const QString pfad = ordner.filePath("alt.xlsx");
    Schreiben(pfad, fall.datei);
    const auto gespeichert = Als_Xlsx_Speichern(*tabelle, pfad, ',');
    ASSERT_FALSE(gespeichert);
    const std::string vorne =
        "Die Datei „alt.xlsx“ konnte nicht gespeichert werden: die Datei gibt es schon, und sie "
        "lässt sich nicht ganz lesen, so dass ihre Tabellenblätter nicht erhalten blieben (";
    // Comparing the cut-off beginning, rather than asking whether it matches, makes a failure
    // print both texts. Lengths are in bytes on both sides, so the quotation marks and umlauts do
    // no harm.
    EXPECT_EQ(gespeichert.Meldung().substr(0, vorne.size()), vorne) << gespeichert.Meldung();
    EXPECT_NE(gespeichert.Meldung().find(fall.grund), std::string::npos) << gespeichert.Meldung();
    EXPECT_TRUE(
        gespeichert.Meldung().ends_with("); sie bleibt, wie sie ist. Bitte unter einem anderen Namen speichern."));
    EXPECT_EQ(Inhalt(pfad), fall.datei);
    EXPECT_EQ(QDir(ordner.path()).entryList(QDir::Files | QDir::Hidden), QStringList{"alt.xlsx"});
}

QByteArray Verschluesselt()
{
    // Eight bytes and 504 zeros fill 512; the name after them starts at that offset. Each of its
    // 16 letters is followed by a zero byte, as in UTF-16 with the low byte first, which makes 544
    // bytes in all.
    QByteArray datei("\xD0\xCF\x11\xE0\xA1\xB1\x1A\xE1", 8);
    datei += QByteArray(504, '\0');
    for (const char c : QByteArray("EncryptedPackage"))
        datei += QByteArray(1, c) + QByteArray(1, '\0');
    return datei;
}

// The hidden sheet's part with a checksum that does not match: found only
// as it is copied.
QByteArray Blatt_Beschaedigt()
{
    QList<Roheintrag> eintraege = Roheintraege(Buero_Mappe(false));
    // Flipping the lowest bit always gives a different checksum, while the sheet's bytes stay
    // intact. The other entries are left alone, so the error can name only this part.
    for (Roheintrag& e : eintraege)
        if (e.name == "xl/worksheets/sheet2.xml")
            e.crc ^= 1;
    return Rohzip(eintraege);
}

// Only the workbook part is exchanged; all others stay valid, so a refusal comes from that part.
Teile Mit_Mappe(const QByteArray& mappe)
{
    Teile teile = Buero_Mappe(false);
    for (auto& [name, inhalt] : teile)
        if (name == "xl/workbook.xml")
            inhalt = mappe;
    return teile;
}

// "Mappe_kein_Xml" is broken because its sheets element is opened and never closed. "Strict"
// writes its workbook element itself instead of using Haupt, which would put in the usual
// namespace, and the namespace is what this case is about.
INSTANTIATE_TEST_SUITE_P(
    Ueberschreiben, Nicht_Ueberschrieben,
    testing::Values(
        Unlesbar{"Keine_Arbeitsmappe", "gute alte Datei", "„alt.xlsx“ ist keine Excel-Arbeitsmappe"},
        Unlesbar{"Verschluesselt", Verschluesselt(), "„alt.xlsx“ ist verschlüsselt (mit einem Kennwort geschützt)"},
        Unlesbar{"Blatt_beschaedigt", Blatt_Beschaedigt(),
                 "der Teil xl/worksheets/sheet2.xml ist beschädigt (Prüfsumme oder Länge stimmt nicht)"},
        Unlesbar{"Mappe_kein_Xml", Zip(Mit_Mappe(Haupt("workbook", "<sheets>"))),
                 "die Arbeitsmappe ist kein gültiges XML"},
        Unlesbar{"Strict",
                 Zip(Mit_Mappe(Kopf + R"(<workbook xmlns="http://purl.oclc.org/ooxml/spreadsheetml/main"/>)")),
                 "„Strict Open XML“"}),
    [](const testing::TestParamInfo<Unlesbar>& info) { return std::string(info.param.name); });

} // namespace
