// Loading a register file as the window and qbw do: which worksheet, what
// is refused and how, and that hostile files end in time with a message.

#include "dateien/Laden.h"
#include "register/Registertabelle.h"
#include "tests/dateien/Paket.h"
#include "tests/dateien/Registerdatei.h"

#include <gtest/gtest.h>

#include <QTemporaryDir>

#include <chrono>
#include <cmath>
#include <functional>
#include <sys/stat.h>
#include <thread>
#include <utility>

namespace {

class Laden_Test : public testing::Test {
protected:
    QTemporaryDir ordner;

    Ladeergebnis Laden_Aus(const QString& name, const QByteArray& inhalt, std::optional<int> blatt = {})
    {
        const QString pfad = ordner.filePath(name);
        Schreiben(pfad, inhalt);
        return Laden_Pfad(pfad, blatt);
    }

    static Ladeergebnis Laden_Pfad(const QString& pfad, std::optional<int> blatt = {})
    {
        Leseauftrag auftrag;
        auftrag.pfad = pfad;
        auftrag.anzeige = Dezimalzeichen('.');
        auftrag.blatt = blatt;
        const auto beginn = std::chrono::steady_clock::now();
        Ladeergebnis ergebnis = Laden(auftrag);
        EXPECT_LT(std::chrono::steady_clock::now() - beginn, std::chrono::seconds(10)) << pfad.toStdString();
        return ergebnis;
    }
};

QByteArray Zelle(const QByteArray& text)
{
    return R"(<c t="inlineStr"><is><t>)" + text + "</t></is></c>";
}

QByteArray Zeile(const QList<QByteArray>& zellen)
{
    QByteArray zeile = "<row>";
    for (const QByteArray& zelle : zellen)
        zeile += Zelle(zelle);
    return zeile + "</row>";
}

const QByteArray Kopfzeile = Zeile({"Stoff", "MAK", "EU", "WGK", "R-Sätze"});

// Two sheets in the workbook's order; the first may be hidden.
QByteArray Zwei_Blaetter(const QByteArray& erstes, const QByteArray& zweites, bool erstes_ausgeblendet)
{
    Teile teile =
        Arbeitsmappe_Teile({{"Erstes", "worksheets/sheet1.xml"}, {"Zweites", "worksheets/sheet2.xml"}}, Gemeinsam("")) +
        Teile{{"xl/worksheets/sheet1.xml", Blatt(erstes)}, {"xl/worksheets/sheet2.xml", Blatt(zweites)}};
    if (erstes_ausgeblendet)
        teile[1].second.replace(R"(<sheet name="Erstes")", R"(<sheet state="hidden" name="Erstes")");
    return Zip(teile);
}

TEST_F(Laden_Test, ErstesSichtbaresBlattMitVerzeichnis)
{
    const QByteArray alt = Kopfzeile + Zeile({"Alt", "1", "0", "0", ""});
    const QByteArray neu = Kopfzeile + Zeile({"Neu", "2", "0", "0", ""});
    const QByteArray deckblatt = Zeile({"Gefahrstoffverzeichnis Werk 2"}) + Zeile({"Stand: Mai"});

    const Ladeergebnis ausgeblendet = Laden_Aus("a.xlsx", Zwei_Blaetter(alt, neu, true));
    ASSERT_TRUE(ausgeblendet.tabelle) << ausgeblendet.tabelle.Meldung();
    EXPECT_EQ(ausgeblendet.blatt, 1);
    EXPECT_EQ((*ausgeblendet.tabelle)->Feld(0, 0), "Neu");
    EXPECT_TRUE(ausgeblendet.blaetter[0].ausgeblendet);

    const Ladeergebnis hinter_deckblatt = Laden_Aus("b.xlsx", Zwei_Blaetter(deckblatt, neu, false));
    ASSERT_TRUE(hinter_deckblatt.tabelle) << hinter_deckblatt.tabelle.Meldung();
    EXPECT_EQ(hinter_deckblatt.blatt, 1);

    // Chosen, a hidden sheet is read all the same.
    const Ladeergebnis gewaehlt = Laden_Aus("a.xlsx", Zwei_Blaetter(alt, neu, true), 0);
    ASSERT_TRUE(gewaehlt.tabelle);
    EXPECT_EQ((*gewaehlt.tabelle)->Feld(0, 0), "Alt");

    const Ladeergebnis keines = Laden_Aus("c.xlsx", Zwei_Blaetter(deckblatt, deckblatt, false));
    ASSERT_FALSE(keines.tabelle);
    EXPECT_TRUE(
        keines.tabelle.Meldung().starts_with("Kein Tabellenblatt der Arbeitsmappe hat eine der Spalten MAK, EU, "
                                             "WGK, R- oder H-Sätze; bitte das Tabellenblatt mit dem Verzeichnis "
                                             "wählen"))
        << keines.tabelle.Meldung();
    EXPECT_EQ(keines.blaetter.size(), 2);
}

// A header that will not do says what was read of it: the encoding and the
// separator, and bytes that look like UTF-16 without its byte order mark,
// whose garbled names are not offered to be assigned.
TEST_F(Laden_Test, KopfzeileMitBefund)
{
    QByteArray ohne_bom;
    for (const char c : QByteArray("Stoff;MAK;EU;WGK;R-Satz\r\nX;1;0;0;R11\r\n"))
        ohne_bom += QByteArray(1, c) + QByteArray(1, '\0');
    const struct {
        const char* wie;
        QByteArray inhalt;
        std::string befund;
        bool kopfzeile;
    } faelle[] = {
        {"UTF-16 ohne BOM", ohne_bom,
         "Jedes zweite Byte ist 0: UTF-16 ohne Byte-Order-Mark? Dann bitte als Unicode-Text (UTF-16 mit "
         "Byte-Order-Mark) oder als CSV UTF-8 speichern.",
         false},
        {"Windows-1252",
         "Substanz;Gr\xF6\xDF"
         "e;Menge\nA;1;2\n",
         ". Gelesen als Windows-1252, Feldtrennzeichen „;“: die Kopfzeile hat so 3 Felder.", true},
    };
    for (const auto& fall : faelle) {
        const Ladeergebnis ergebnis = Laden_Aus("f.csv", fall.inhalt);
        ASSERT_FALSE(ergebnis.tabelle) << fall.wie;
        EXPECT_TRUE(ergebnis.tabelle.Meldung().starts_with("Die Kopfzeile hat keine Spalte")) << fall.wie;
        EXPECT_TRUE(ergebnis.tabelle.Meldung().ends_with(fall.befund)) << ergebnis.tabelle.Meldung();
        EXPECT_EQ(ergebnis.kopfzeile.empty(), !fall.kopfzeile) << fall.wie;
    }
}

// What is not a register we read says what it is.
// A register that lacks a column gives the header it has, for the user to
// say which column holds what: of a CSV file as it is written, of a workbook
// the row below a title; none where the failure is another.
TEST_F(Laden_Test, KopfzeileWoEineSpalteFehlt)
{
    const std::vector<std::string> eigen = {"Substanz", "Luft", "Krebs", "Wasser", "Sätze"};
    const QByteArray titel = Zeile({"Gefahrstoffverzeichnis 2026"});
    const QByteArray kopf = Zeile({"Substanz", "Luft", "Krebs", "Wasser", "Sätze"});
    static constexpr char16_t Unicodetext[] = u"Substanz\tLuft\tKrebs\tWasser\tSätze\r\nA\t1\t0\t0\tR11\r\n";
    const QByteArray utf16 =
        QByteArray("\xFF\xFE") + QByteArray(reinterpret_cast<const char*>(Unicodetext), sizeof(Unicodetext) - 2);
    const struct {
        const char* wie;
        QString name;
        QByteArray inhalt;
        std::vector<std::string> kopfzeile;
    } faelle[] = {
        {"CSV", "a.csv", "Substanz;Luft;Krebs;Wasser;Sätze\nA;1;0;0;R11\n", eigen},
        {"UTF-16", "b.txt", utf16, eigen},
        {"Mappe mit Titel", "c.xlsx", Zwei_Blaetter(titel + kopf, titel, false), eigen},
        {"beschädigte Mappe", "e.xlsx", QByteArray("PK\x03\x04", 4) + " und dann nichts", {}},
    };
    for (const auto& fall : faelle) {
        const Ladeergebnis ergebnis = Laden_Aus(fall.name, fall.inhalt);
        EXPECT_FALSE(ergebnis.tabelle) << fall.wie;
        EXPECT_EQ(ergebnis.kopfzeile, fall.kopfzeile) << fall.wie;
    }
}

TEST_F(Laden_Test, FremdeFormate)
{
    const QByteArray ole("\xD0\xCF\x11\xE0\xA1\xB1\x1A\xE1", 8);
    QByteArray verschluesselt = ole + QByteArray(504, '\0');
    for (const char c : QByteArray("EncryptedPackage"))
        verschluesselt += QByteArray(1, c) + QByteArray(1, '\0');
    const QByteArray ods =
        Rohzip(Roheintraege({{"mimetype", "application/vnd.oasis.opendocument.spreadsheet"}, {"content.xml", "<x/>"}}));
    const std::pair<QByteArray, std::string> faelle[] = {
        {ole + QByteArray(1000, '\0'), "„f“ ist eine ältere Excel-Datei (.xls); bitte als .xlsx speichern."},
        {verschluesselt,
         "„f“ ist verschlüsselt (mit einem Kennwort geschützt); bitte ohne Kennwort als .xlsx "
         "speichern."},
        {ods, "„f“ ist eine OpenDocument-Tabelle (.ods); bitte als .xlsx oder CSV speichern."},
    };
    for (const auto& [inhalt, meldung] : faelle)
        EXPECT_EQ(Laden_Aus("f", inhalt).tabelle.Meldung(), meldung);
}

// Excel's "Unicode-Text" (UTF-16 with its byte order mark, fields between
// tabs) in either byte order, UTF-16 whose fields are separated as its first
// line tells, and an old Macintosh file whose lines end in a CR alone: read
// as the register they hold.
TEST_F(Laden_Test, KodierungenUndZeilenenden)
{
    const QString text = "Stoff\tMAK\tEU\tWGK\tR-Sätze\r\nÄther\t12,5\t3\t2\tR23, R51/53\r\nX\t1\t0\t0\tR11\r\n";
    QByteArray le("\xFF\xFE", 2);
    QByteArray be("\xFE\xFF", 2);
    for (const QChar c : text) {
        le += QByteArray(1, static_cast<char>(c.unicode() & 0xFF)) + QByteArray(1, static_cast<char>(c.unicode() >> 8));
        be += QByteArray(1, static_cast<char>(c.unicode() >> 8)) + QByteArray(1, static_cast<char>(c.unicode() & 0xFF));
    }
    QByteArray semikolon = le;
    semikolon.replace(QByteArray("\t\0", 2), QByteArray(";\0", 2));
    const QByteArray mac = "Stoff;MAK;EU;WGK;R-S\xE4tze\r\xC4ther;12,5;3;2;R23, R51/53\rX;1;0;0;R11\r";
    for (const auto& [name, inhalt] :
         {std::pair{"le.txt", le}, {"be.txt", be}, {"semikolon.csv", semikolon}, {"mac.csv", mac}}) {
        const Ladeergebnis ergebnis = Laden_Aus(name, inhalt);
        ASSERT_TRUE(ergebnis.tabelle) << name << ": " << ergebnis.tabelle.Meldung();
        const Registertabelle& tabelle = **ergebnis.tabelle;
        ASSERT_EQ(tabelle.Zeilen(), 2U) << name;
        EXPECT_EQ(tabelle.Feld(0, 0), "Äther") << name;
        EXPECT_EQ(tabelle.Zustand(0), Zeilenergebnis::Art::Bewertet) << name;
        EXPECT_NEAR(tabelle.Zahl(0, Ergebnisfeld::QBW), 18.3693, 1e-4) << name;
        EXPECT_EQ(tabelle.Quellzeile(1), 3) << name;
        EXPECT_EQ(ergebnis.konvention.zeichen, Dezimalzeichen(',')) << name;
    }
}

// A record whose cells hold line breaks is one row, as a spreadsheet shows
// it: the same register as CSV and as a workbook gives every row, and every
// message, the same number.
TEST_F(Laden_Test, ZeilennummernWieImTabellenblatt)
{
    const QByteArray csv =
        "Stoff;MAK;EU;WGK;H-Sätze\n"
        "\"Methanol\n(technisch)\";270;0;1;\"H225 Flüssigkeit und Dampf leicht entzündbar.\n"
        "H301+H311+H331\nH370\"\n"
        "\n"
        "Unbekannt;1;0;0;H399\n"
        "\"Aceton\r\nrein\";1200;0;1;H225\n"
        "Zu viel;x;0;0;\n";
    const QByteArray mappe =
        Zip(Arbeitsmappe_Teile({{"Verzeichnis", "worksheets/sheet1.xml"}}, Gemeinsam("")) +
            Teile{{"xl/worksheets/sheet1.xml",
                   Blatt(Zeile({"Stoff", "MAK", "EU", "WGK", "H-Sätze"}) +
                         Zeile({"Methanol\n(technisch)", "270", "0", "1",
                                "H225 Flüssigkeit und Dampf leicht entzündbar.\nH301+H311+H331\nH370"}) +
                         "<row/>" + Zeile({"Unbekannt", "1", "0", "0", "H399"}) +
                         Zeile({"Aceton\nrein", "1200", "0", "1", "H225"}) + Zeile({"Zu viel", "x", "0", "0", ""}))}});
    const Ladeergebnis aus_csv = Laden_Aus("heute.csv", csv);
    const Ladeergebnis aus_mappe = Laden_Aus("heute.xlsx", mappe);
    ASSERT_TRUE(aus_csv.tabelle) << aus_csv.tabelle.Meldung();
    ASSERT_TRUE(aus_mappe.tabelle) << aus_mappe.tabelle.Meldung();
    const Registertabelle& a = **aus_csv.tabelle;
    const Registertabelle& b = **aus_mappe.tabelle;
    std::vector<long> zeilen_csv;
    std::vector<long> zeilen_mappe;
    for (std::size_t i = 0; i < a.Zeilen(); ++i)
        zeilen_csv.push_back(a.Quellzeile(i));
    for (std::size_t i = 0; i < b.Zeilen(); ++i)
        zeilen_mappe.push_back(b.Quellzeile(i));
    EXPECT_EQ(zeilen_csv, (std::vector<long>{2, 4, 5, 6}));
    EXPECT_EQ(zeilen_mappe, zeilen_csv);
}

// A file another program writes while it is read, cut short or copied
// over, gives a message and no table, never a mix of both.
TEST_F(Laden_Test, DateiAendertSichBeimLesen)
{
    std::string text = "Stoff;MAK;EU;WGK;R-Sätze\n";
    for (int i = 0; i < 200000; ++i)
        text += "Stoff " + std::to_string(i) + ";12,5;3;2;R23,R51/53,R11,R36/38\n";
    const QString pfad = ordner.filePath("gross.csv");
    const std::pair<const char*, std::function<void()>> aenderungen[] = {
        {"gekuerzt", [&] { QFile(pfad).resize(static_cast<qint64>(text.size() / 3)); }},
        // Of the same size: told by its time, which the system keeps in steps
        // of a few milliseconds.
        {"ueberschrieben",
         [&] {
             std::this_thread::sleep_for(std::chrono::milliseconds(20));
             Schreiben(pfad, QByteArray::fromStdString(text).replace("12,5", "99,9"));
         }},
    };
    // Not a structured binding: clang 14 does not capture those.
    for (const auto& aenderung : aenderungen) {
        const char* wie = aenderung.first;
        const std::function<void()>& aendern = aenderung.second;
        Schreiben(pfad, QByteArray::fromStdString(text));
        Leseauftrag auftrag;
        auftrag.pfad = pfad;
        bool geaendert = false;
        const Ladeergebnis ergebnis = Laden(auftrag, [&](double) {
            if (!std::exchange(geaendert, true))
                aendern();
            return true;
        });
        ASSERT_TRUE(geaendert) << wie;
        ASSERT_FALSE(ergebnis.tabelle) << wie;
        EXPECT_EQ(ergebnis.tabelle.Meldung(),
                  "Die Datei „gross.csv“ hat sich geändert, während sie gelesen wurde (ein "
                  "anderes Programm hat sie geschrieben); bitte noch einmal öffnen, wenn "
                  "sie fertig ist")
            << wie;
    }
}

// A pipe would never end and a device never stop: both are refused at once.
TEST_F(Laden_Test, KeineGewoehnlicheDatei)
{
    const QString fifo = ordner.filePath("rohr");
    ASSERT_EQ(mkfifo(QFile::encodeName(fifo).constData(), 0600), 0);
    for (const QString& pfad : {fifo, QString("/dev/zero")})
        EXPECT_EQ(Laden_Pfad(pfad).tabelle.Meldung(),
                  "„" + QFileInfo(pfad).fileName().toStdString() +
                      "“ ist keine gewöhnliche Datei, sondern eine Pipe oder ein Gerät; bitte eine Datei öffnen.");
    EXPECT_EQ(Laden_Pfad(ordner.path()).tabelle.Meldung(), "Die Datei „" +
                                                               QFileInfo(ordner.path()).fileName().toStdString() +
                                                               "“ kann nicht gelesen werden: ist ein Verzeichnis.");
}

// One stray cell far right in every row: the rows keep the cells under the
// header, the others are counted.
TEST_F(Laden_Test, ZellenRechtsDerKopfzeile)
{
    QByteArray zeilen = Kopfzeile;
    for (int i = 2; i <= 20001; ++i)
        zeilen += "<row r=\"" + QByteArray::number(i) + "\">" + Zelle("S") + Zelle("1") + R"(<c r="XFD)" +
                  QByteArray::number(i) + R"("><v>1</v></c></row>)";
    const Ladeergebnis ergebnis =
        Laden_Aus("xfd.xlsx", Zip(Arbeitsmappe_Teile({{"B", "worksheets/sheet1.xml"}}, Gemeinsam("")) +
                                      Teile{{"xl/worksheets/sheet1.xml", Blatt(zeilen)}},
                                  Z_DEFLATED));
    ASSERT_TRUE(ergebnis.tabelle) << ergebnis.tabelle.Meldung();
    const Registertabelle& t = **ergebnis.tabelle;
    EXPECT_EQ(t.Zeilen(), 20000u);
    EXPECT_EQ(t.Felder(0), 2u);
    EXPECT_EQ(t.Ausgelassen(), 20000u);
}

// A raw deflate stream of `megabyte` MiB of zeros, made from one block
// written again and again.
QByteArray Nullen_Gepackt(int megabyte)
{
    z_stream z{};
    deflateInit2(&z, 9, Z_DEFLATED, -15, 9, Z_DEFAULT_STRATEGY);
    const QByteArray nullen(1 << 20, '\0');
    QByteArray block(1 << 16, '\0');
    z.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(nullen.constData()));
    z.avail_in = static_cast<uInt>(nullen.size());
    z.next_out = reinterpret_cast<Bytef*>(block.data());
    z.avail_out = static_cast<uInt>(block.size());
    deflate(&z, Z_FULL_FLUSH);
    block.resize(block.size() - z.avail_out);
    QByteArray ende(64, '\0');
    z.next_out = reinterpret_cast<Bytef*>(ende.data());
    z.avail_out = static_cast<uInt>(ende.size());
    deflate(&z, Z_FINISH);
    ende.resize(ende.size() - z.avail_out);
    deflateEnd(&z);
    return block.repeated(megabyte) + ende;
}

// Sizes that lie: a sheet said to inflate to a tebibyte, a packed size said
// to be four gigabytes where the data descriptor hides the truth. Neither
// sizes memory nor passes the limit on inflating; both are damaged files.
TEST_F(Laden_Test, GroessenDieLuegen)
{
    Teile teile = Arbeitsmappe_Teile({{"B", "worksheets/sheet1.xml"}}, Gemeinsam("")) +
                  Teile{{"xl/worksheets/sheet1.xml", Blatt(Kopfzeile + Zeile({"A", "1", "0", "0", ""}))}};
    QList<Roheintrag> eintraege = Roheintraege(teile);
    eintraege.back().zip64_entpackt = std::uint64_t{1} << 40;
    const Ladeergebnis riesig = Laden_Aus("riesig.xlsx", Rohzip(eintraege));
    EXPECT_EQ(riesig.tabelle.Meldung(),
              "Die Excel-Datei ist beschädigt: der Teil xl/worksheets/sheet1.xml ist "
              "beschädigt (Prüfsumme oder Länge stimmt nicht)");

    Roheintrag& blatt = eintraege.back();
    blatt.zip64_entpackt = 0;
    blatt.daten = Nullen_Gepackt(2048);
    blatt.methode = Z_DEFLATED;
    blatt.flags = 8;
    blatt.gepackt = 0xFFFFFFF0;
    blatt.entpackt = 0xFFFFFFF0;
    const Ladeergebnis bombe = Laden_Aus("bombe.xlsx", Rohzip(eintraege));
    EXPECT_NE(bombe.tabelle.Meldung().find("(eine Zip-Bombe?)"), std::string::npos) << bombe.tabelle.Meldung();
}

// Numbers typed as text say how the register writes them; the program's own
// separator is only the last word.
TEST_F(Laden_Test, DezimalAusDenTextzellen)
{
    const Ladeergebnis ergebnis = Laden_Aus(
        "d.xlsx", Zip(Arbeitsmappe_Teile({{"B", "worksheets/sheet1.xml"}}, Gemeinsam("")) +
                      Teile{{"xl/worksheets/sheet1.xml", Blatt(Kopfzeile + Zeile({"A", "1.200", "0", "0", ""}) +
                                                               Zeile({"B", "2,5", "0", "0", ""}))}}));
    ASSERT_TRUE(ergebnis.tabelle);
    EXPECT_EQ(ergebnis.konvention.zeichen, ',');
    EXPECT_EQ(ergebnis.konvention.grund, Dezimalentscheidung::Grund::Verzeichnis);
    EXPECT_EQ((*ergebnis.tabelle)->Ergebnis(0, ',').eingabe.MAK_Wert, 1200.0);
}

// A CSV register of several megabytes is read in parts on all cores: the
// table holds what one pass over the same text gives, row by row, with the
// source's lines where quoted fields span lines and blank lines lie
// between, and the same decision on its decimal separator.
TEST_F(Laden_Test, GrosseCsvDateiInTeilenWieInEinem)
{
    std::string text = "\xEF\xBB\xBFStoff;MAK;EU;WGK;R-Sätze\r\n";
    for (int i = 0; text.size() < (std::size_t{5} << 20); ++i) {
        if (i % 997 == 0)
            text += "\"Mehr\nzeilig " + std::to_string(i) + "\";1.200;0;1;\"R11,\nR36\"\n\n";
        else if (i % 101 == 0)
            text += "Kaputt " + std::to_string(i) + ";x;0;1;R13\n";
        else
            text += "Stoff " + std::to_string(i) + ";" + std::to_string(i % 90) + "," + std::to_string(i % 7) + ";" +
                    std::to_string(i % 4) + ";" + std::to_string(i % 3) + ";R45, R48/20/21/22\r\n";
    }
    const Ladeergebnis geladen = Laden_Aus("gross.csv", QByteArray::fromStdString(text));
    ASSERT_TRUE(geladen.tabelle) << geladen.tabelle.Meldung();
    const Registertabelle& teile = **geladen.tabelle;

    Speicherquelle quelle(text);
    Csv_Zeilenquelle zeilen(quelle, ';');
    Registerleser leser(zeilen, Quellform::Csv);
    ASSERT_TRUE(leser.Kopf_Lesen());
    Dezimalbelege belege;
    Dezimalregel regel;
    regel.zeichen = ',';
    const Versuch<Registertabelle> ganz = Tabelle_Lesen(leser, regel, belege, [](std::uint64_t) { return true; });
    ASSERT_TRUE(ganz);

    EXPECT_EQ(geladen.konvention.zeichen, ',');
    EXPECT_EQ(geladen.konvention.beleg, belege.Entscheidung()->beleg);
    EXPECT_EQ(geladen.konvention.zeile, belege.Entscheidung()->zeile);
    ASSERT_EQ(teile.Zeilen(), ganz->Zeilen());
    for (const auto art : {Zeilenergebnis::Art::Bewertet, Zeilenergebnis::Art::Fehlerhaft})
        EXPECT_EQ(teile.Anzahl(art), ganz->Anzahl(art));
    for (std::size_t z = 0; z < ganz->Zeilen(); ++z) {
        ASSERT_EQ(teile.Quellzeile(z), ganz->Quellzeile(z)) << z;
        ASSERT_EQ(teile.Felder(z), ganz->Felder(z)) << z;
        for (std::size_t spalte = 0; spalte < ganz->Felder(z); ++spalte)
            ASSERT_EQ(teile.Feld(z, spalte), ganz->Feld(z, spalte)) << z;
        ASSERT_EQ(teile.Zustand(z), ganz->Zustand(z)) << z;
        const double qbw_teile = teile.Zahl(z, Ergebnisfeld::QBW);
        const double qbw_ganz = ganz->Zahl(z, Ergebnisfeld::QBW);
        ASSERT_TRUE(qbw_teile == qbw_ganz || (std::isnan(qbw_teile) && std::isnan(qbw_ganz))) << z;
    }
}

} // namespace
