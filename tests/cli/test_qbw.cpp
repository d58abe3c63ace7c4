// The qbw program as a user runs it: arguments, files, exit status.

#include "dateien/Laden.h"
#include "dateien/Speichern.h"
#include "tests/dateien/Registerdatei.h"

#include <gtest/gtest.h>

#include <QTemporaryDir>

#include <array>
#include <cstdio>
#include <string>
#include <sys/wait.h>
#include <unistd.h>

namespace {

// Runs the built qbw binary through a shell, as a user would, and compares its output, messages
// and exit status with fixed text or with a second run. Starten is the one way most tests take: it
// puts locale, program and arguments into a command line and returns an Ergebnis, so redirections
// and pipes are simply part of the arguments. The tests share nothing but the read-only register
// files under Fixtures; what else they need they write into temporary files of their own.
// Throughout, status 0 stands for a run without errors, 1 for a run in which a row could not be
// rated, and 2 for a call, file or write that failed as a whole.
struct Ergebnis {
    std::string aus;
    int ausgang = -1;
};

// Runs the program under a locale; standard error is dropped unless the
// command redirects it itself.
Ergebnis Starten(const std::string& argumente, const std::string& lokal = "de_DE.UTF-8")
{
    // The arguments go to the shell unquoted, which is what lets a test add redirections, pipes or
    // further commands. LC_ALL stands before the first program alone: a second qbw in the same
    // pipeline has to be given its own.
    const std::string befehl = "LC_ALL=" + lokal + " '" + QBW_PROGRAMM + "' " + argumente;
    Ergebnis ergebnis;
    // popen hands back standard output and nothing else. Messages land in `aus` only where the
    // arguments contain 2>&1, and the place of that redirection decides what is captured.
    std::FILE* rohr = popen(befehl.c_str(), "r");
    std::array<char, 4096> puffer{};
    std::size_t n = 0;
    // Appending by count rather than as a C string keeps zero bytes in the output.
    while ((n = std::fread(puffer.data(), 1, puffer.size(), rohr)) > 0)
        ergebnis.aus.append(puffer.data(), n);
    // The status is that of the shell, and so that of the last command in a pipeline or list.
    const int status = pclose(rohr);
    // Without a regular exit there is no exit code; -1 matches none of the values 0, 1 and 2 that
    // the tests expect.
    ergebnis.ausgang = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    return ergebnis;
}

// Several commands insert this path without quotes, so it must hold no blanks or other characters
// that the shell interprets.
const std::string Fixtures = FIXTURES;

// Runs the program with `eingabe` on standard input.
Ergebnis MitEingabe(const std::string& eingabe, const std::string& argumente)
{
    // mkstemp replaces the six X in place, so this must be a writable array; afterwards it holds
    // the real name that the command and the removal use.
    char datei[] = "/tmp/qbw_eingabe_XXXXXX";
    const int fd = mkstemp(datei);
    EXPECT_EQ(write(fd, eingabe.data(), eingabe.size()), static_cast<ssize_t>(eingabe.size()));
    close(fd);
    // Starten returns after pclose has waited for the program, so the file can be removed right
    // after. Messages are discarded here: a test that checks them has to call Starten itself.
    const Ergebnis ergebnis = Starten(argumente + " < " + datei + " 2>/dev/null");
    std::remove(datei);
    return ergebnis;
}

TEST(Qbw, HilfeUndVersion)
{
    const Ergebnis hilfe = Starten("--help");
    EXPECT_EQ(hilfe.ausgang, 0);
    // The text searched for runs over a line break with its indentation, so the layout of the
    // usage lines is pinned along with the wording.
    EXPECT_NE(
        hilfe.aus.find("qbw bewerten [--dezimal , | --dezimal .] [--trennzeichen Z] [--begruendung] [--blatt NAME|N]\n"
                       "               [--spalte ROLLE=KOPF]... [DATEI]"),
        std::string::npos);
    EXPECT_NE(hilfe.aus.find("Standardeingabe die in ihren ersten 16 MiB"), std::string::npos);
    EXPECT_NE(hilfe.aus.find("1.200 = 1200"), std::string::npos);
    EXPECT_NE(hilfe.aus.find("--begruendung"), std::string::npos);
    EXPECT_NE(hilfe.aus.find("Eine Pipe (FIFO) als DATEI wird wie die Standardeingabe\n"), std::string::npos);
    EXPECT_NE(hilfe.aus.find("(am Anfang =, +, -, @, Tab), bekommt ein ' davor,"), std::string::npos);
    const Ergebnis version = Starten("--version");
    EXPECT_EQ(version.ausgang, 0);
    // Compared whole, not searched: the version line must be the entire output.
    EXPECT_EQ(version.aus, std::string("qbw ") + QBW_VERSION + "\n");
}

TEST(Qbw, Aufruffehler)
{
    // Wrong calls of different kinds: no command, an unknown command, bad or missing values,
    // unknown options, too many files, and options that belong to another command.
    for (const char* argumente :
         {"", "rechnen", "bewerten --dezimal x", "bewerten --dezimal", "bewerten --trennzeichen ab",
          "bewerten --unbekannt", "bewerten -x", "bewerten a b", "bewerten --begruendung=ja", "katalog datei",
          "katalog --trennzeichen ,", "katalog --begruendung"}) {
        const Ergebnis ergebnis = Starten(std::string(argumente) + " 2>/dev/null");
        EXPECT_EQ(ergebnis.ausgang, 2) << argumente;
        // Empty standard output matters to callers who redirect it into a file: a refused call
        // must not leave half a register there.
        EXPECT_TRUE(ergebnis.aus.empty()) << argumente;
    }
    // The option parser's own messages are English; these are ours.
    const std::pair<const char*, const char*> meldungen[] = {
        {"bewerten --unbekannt", "qbw: Unbekannte Option --unbekannt\n(qbw --help zeigt den Aufruf)\n"},
        {"bewerten -x", "qbw: Unbekannte Option -x\n"},
        {"bewerten --dezimal", "qbw: --dezimal braucht einen Wert\n"},
        {"bewerten --begruendung=ja", "qbw: --begruendung nimmt keinen Wert\n"},
        {"katalog --trennzeichen ,", "qbw: katalog nimmt keine Option --trennzeichen\n"},
        {"", "qbw: Befehl fehlt\n"}};
    // A search, not a comparison, as further lines such as the hint to --help may follow the
    // message.
    for (const auto& [argumente, meldung] : meldungen)
        EXPECT_NE(Starten(std::string(argumente) + " 2>&1").aus.find(meldung), std::string::npos) << argumente;
}

TEST(Qbw, DateiFehlt)
{
    const Ergebnis ergebnis = Starten("bewerten /nicht/vorhanden.csv 2>&1");
    EXPECT_EQ(ergebnis.ausgang, 2);
    // The message names the file without its folder: „vorhanden.csv“, not the path given in the
    // call.
    EXPECT_NE(ergebnis.aus.find("qbw: Die Datei „vorhanden.csv“ kann nicht gelesen werden: Datei oder Verzeichnis "
                                "nicht gefunden."),
              std::string::npos)
        << ergebnis.aus;
    EXPECT_EQ(Starten("bewerten " + Fixtures + " 2>/dev/null").ausgang, 2); // a directory
}

TEST(Qbw, DateiUndStandardeingabe)
{
    // One row that rates and one that does not. The second keeps its own five fields, its seven
    // result fields stay empty, and the reason stands in Fehler; the first row is written in full
    // all the same.
    const std::string erwartet =
        "Stoff;MAK;EU;WGK;R-Sätze;MAK-Text;WGK-Text;R-Sätze-Text;MAK-Norm;WGK-Norm;R-Norm;QBW;Fehler\n"
        "Beispiel;12,5;3;2;R23,R51/53,R11,R36/38;12,50 /EU= 3;2;R23,R51/53,R11,R36/38;6,00;5,31;3,00;18,9511;\n"
        "Unbekannt;;;;R13;;;;;;;;Unbekannter R-Satz: 'R13'\n";
    const Ergebnis datei = Starten("bewerten " + Fixtures + "/verzeichnis.csv 2>/dev/null");
    // One bad row is enough for status 1, even though the other row has been rated.
    EXPECT_EQ(datei.ausgang, 1);
    EXPECT_EQ(datei.aus, erwartet);
    const Ergebnis rohr = Starten("bewerten - < " + Fixtures + "/verzeichnis.csv 2>/dev/null");
    EXPECT_EQ(rohr.aus, erwartet);
    // The order of the redirections counts: 2>&1 first ties the messages to the pipe, then
    // >/dev/null drops the output. The other way round both would vanish. R13 stands in row 3
    // because the header counts as row 1.
    const Ergebnis meldung = Starten("bewerten < " + Fixtures + "/verzeichnis.csv 2>&1 >/dev/null");
    EXPECT_EQ(meldung.aus, "Zeile 3: Unbekannter R-Satz: 'R13'\n");
}

TEST(Qbw, Windows1252Datei)
{
    const Ergebnis ergebnis = Starten("bewerten " + Fixtures + "/verzeichnis_cp1252.csv");
    EXPECT_EQ(ergebnis.ausgang, 0);
    // The header is compared up to its line break. A column that qbw does not rate, CAS-Nr., keeps
    // its place, and the result columns follow after the register's own.
    EXPECT_EQ(ergebnis.aus.substr(0, ergebnis.aus.find('\n')),
              "Stoff;CAS-Nr.;MAK;EU;WGK;R-Sätze;MAK-Text;WGK-Text;R-Sätze-Text;MAK-Norm;WGK-Norm;R-Norm;QBW;Fehler");
    // The umlaut shows the conversion: the input is Windows-1252, but the text found here has the
    // encoding of this source. In the results 1200 becomes 1200,00, while the register's own field
    // stays 1200.
    EXPECT_NE(ergebnis.aus.find("\nLösungsmittel A;67-64-1;1200;0;1;R11,R36,R66,R67;1200,00;1;R11,R36,R66,R67;"),
              std::string::npos);
    EXPECT_NE(ergebnis.aus.find(";18,9511;\n"), std::string::npos);
}

TEST(Qbw, DezimaltrennerAusDerUmgebung)
{
    // 6.4 held in single precision is 6.4000000953674..., here with 15 significant digits. The
    // same number is looked for three times, so that only the separator differs.
    EXPECT_NE(Starten("katalog").aus.find(";6,40000009536743;"), std::string::npos);
    EXPECT_NE(Starten("katalog", "C").aus.find(";6.40000009536743;"), std::string::npos);
    // Starten defaults to de_DE.UTF-8, so the point here shows that --dezimal wins over the
    // locale.
    EXPECT_NE(Starten("katalog --dezimal .").aus.find(";6.40000009536743;"), std::string::npos);
}

// A write that fails ends qbw with 2 and says so; a reader that stops early
// ends it without a word.
TEST(Qbw, Schreibfehler)
{
    for (const std::string& argumente :
         {"bewerten " + Fixtures + "/verzeichnis.csv", std::string("katalog"), std::string("--help")}) {
        // Writing to /dev/full fails with "no space left", whatever the size of the output. Since
        // 2>&1 comes first, the messages still go to the pipe and can be checked.
        const Ergebnis ergebnis = Starten(argumente + " 2>&1 >/dev/full");
        EXPECT_EQ(ergebnis.ausgang, 2) << argumente;
        EXPECT_NE(ergebnis.aus.find("qbw: Die Ausgabe kann nicht geschrieben werden: kein Platz mehr auf dem "
                                    "Datenträger\n"),
                  std::string::npos)
            << argumente << ": " << ergebnis.aus;
    }

    // mkstemp creates a regular file here, not a folder; it is the register for the runs below.
    char verzeichnis[] = "/tmp/qbw_gross_XXXXXX";
    const int fd = mkstemp(verzeichnis);
    ASSERT_GE(fd, 0);
    std::string gross = "Stoff;MAK;EU;WGK;R-Sätze\n";
    // At 37 bytes a row this makes about 3.7 MB, far more than a pipe holds. The program is
    // therefore still writing when its reader has gone; a small register would fit into the pipe
    // and never meet that case.
    for (int i = 0; i < 100000; ++i)
        gross += "Stoff;12,5;3;2;R23,R51/53,R11,R36/38\n";
    ASSERT_EQ(write(fd, gross.data(), gross.size()), static_cast<ssize_t>(gross.size()));
    close(fd);
    // Once with SIGPIPE as it comes, once ignored as some callers leave it.
    for (const char* vorher : {"", "trap '' PIPE; "}) {
        // Two runs in one shell: the first drops the output and passes on up to 100 bytes of
        // messages, the second has a reader that leaves after 10 bytes. With the trap in front the
        // shell ignores SIGPIPE, and the programs it starts inherit that, so a write to the closed
        // pipe returns an error instead of ending the process.
        const std::string befehl = std::string(vorher) + "LC_ALL=de_DE.UTF-8 '" + QBW_PROGRAMM + "' bewerten " +
                                   verzeichnis + " 2>&1 >/dev/null | head -c 100; '" + QBW_PROGRAMM + "' bewerten " +
                                   verzeichnis + " 2>&1 | head -c 10 >/dev/null";
        std::FILE* rohr = popen(befehl.c_str(), "r");
        std::string aus;
        std::array<char, 4096> puffer{};
        for (std::size_t n; (n = std::fread(puffer.data(), 1, puffer.size(), rohr)) > 0;)
            aus.append(puffer.data(), n);
        pclose(rohr);
        EXPECT_EQ(aus, "") << vorher;
    }
    std::remove(verzeichnis);
}

// A file of several megabytes is rated in parts on all cores; standard
// input in one go. Output, messages and exit status are the same.
TEST(Qbw, GrosseDateiInTeilen)
{
    char datei[] = "/tmp/qbw_teile_XXXXXX";
    const int fd = mkstemp(datei);
    ASSERT_GE(fd, 0);
    std::string gross = "Stoff;MAK;EU;WGK;R-Sätze\n";
    // The remainders vary the fields independently. Row i = 1234, for instance, reads "Stoff
    // 1234;257,4;2;1;R44". The phrases run from R10 to R69, so i % 60 = 3 yields the unknown R13
    // again and again, which spreads messages over the whole file.
    for (int i = 0; i < 100000; ++i) {
        gross += "Stoff " + std::to_string(i) + ";" + std::to_string(i % 977) + "," + std::to_string(i % 10) + ";" +
                 std::to_string(i % 4) + ";" + std::to_string(i % 3) + ";R" + std::to_string(10 + i % 60) + "\n";
        // After i = 0, 9973, 19946 and so on comes a record with a line break inside quotes and a
        // CRLF at its end; a part that began at just any line break would tear it apart. The
        // header is row 1, i = 0 row 2, its extra record row 3, so i = 9973 is row 9976 and the
        // second extra record row 9977, the one looked for below. Counted in lines it would begin
        // at 9978.
        if (i % 9973 == 0)
            gross += "\"zwei\nZeilen\";1;0;0;R13\r\n";
    }
    ASSERT_EQ(write(fd, gross.data(), gross.size()), static_cast<ssize_t>(gross.size()));
    close(fd);
    // Both runs send their messages to the same side file. That works because each one is read
    // back before the next run overwrites it.
    const std::string umleitung = std::string(" 2>") + datei + ".fehler";
    // Appends the messages to the output, so that a single comparison covers both, the order of
    // the messages included. The fixed --dezimal , keeps the separator from depending on how the
    // input arrives.
    const auto lauf = [&](const std::string& argumente) {
        Ergebnis ergebnis = Starten("bewerten --dezimal , " + argumente + umleitung);
        std::FILE* fehler = std::fopen((std::string(datei) + ".fehler").c_str(), "r");
        std::array<char, 4096> puffer{};
        for (std::size_t n; (n = std::fread(puffer.data(), 1, puffer.size(), fehler)) > 0;)
            ergebnis.aus.append(puffer.data(), n);
        std::fclose(fehler);
        return ergebnis;
    };
    const Ergebnis in_teilen = lauf(datei);
    // With - and a redirection the same bytes arrive on standard input, the way that is rated in
    // one go and serves as the yardstick for the parts.
    const Ergebnis in_einem = lauf(std::string("- < ") + datei);
    EXPECT_EQ(in_teilen.ausgang, 1);
    EXPECT_EQ(in_teilen.ausgang, in_einem.ausgang);
    // A plain truth check instead of EXPECT_EQ, which on a difference would print both outputs of
    // several megabytes.
    EXPECT_TRUE(in_teilen.aus == in_einem.aus);
    // Rows as a spreadsheet counts them: a record of two lines is one row.
    EXPECT_NE(in_teilen.aus.find("Zeile 9977: Unbekannter R-Satz: 'R13'\n"), std::string::npos);
    std::remove(datei);
    std::remove((std::string(datei) + ".fehler").c_str());
}

// One convention for the whole register: --dezimal names it for input and
// output; without it a ','-separated file has points.
TEST(Qbw, Dezimalkonvention)
{
    // The locale is German here, yet the results have points, as the comma already separates the
    // fields. The header also shows that R-Saetze is accepted for R-Sätze.
    const Ergebnis komma_datei =
        MitEingabe("Stoff,MAK,EU,WGK,R-Saetze\nA,1.5,0,0,R11\nB,\"1,200\",0,0,R11\n", "bewerten --trennzeichen ,");
    EXPECT_EQ(komma_datei.ausgang, 0);
    EXPECT_NE(komma_datei.aus.find("\nA,1.5,0,0,R11,1.50,0,R11,"), std::string::npos) << komma_datei.aus;
    // In a register with points the comma in "1,200" groups thousands, which gives 1200.00. The
    // field itself goes out in its quotes, since without them it would split in two.
    EXPECT_NE(komma_datei.aus.find("\nB,\"1,200\",0,0,R11,1200.00,0,R11,"), std::string::npos) << komma_datei.aus;

    const Ergebnis punkt =
        MitEingabe("Stoff;MAK;EU;WGK;R-Sätze\nX;12.5;3;2;R23,R51/53,R11,R36/38\n", "bewerten --dezimal .");
    EXPECT_EQ(punkt.ausgang, 0);
    // The locale would ask for commas; --dezimal . changes both how 12.5 is read and how all the
    // results are written.
    EXPECT_NE(punkt.aus.find(";12.50 /EU= 3;2;R23,R51/53,R11,R36/38;6.00;5.31;3.00;18.9511;"), std::string::npos);

    // A value that contradicts --dezimal is an error of its row: 12,5 is neither taken for 12.5
    // nor, with the comma as a thousands mark, for 125. The seven result fields stay empty and the
    // message names the option that would fit.
    const Ergebnis gesagt = Starten("bewerten --dezimal . - < " + Fixtures + "/verzeichnis.csv 2>&1");
    EXPECT_NE(gesagt.aus.find("Beispiel;12,5;3;2;R23,R51/53,R11,R36/38;;;;;;;;MAK-Wert '12,5' passt nicht zum "
                              "Dezimalpunkt des Verzeichnisses (mit Dezimalkomma: --dezimal ,)\n"),
              std::string::npos)
        << gesagt.aus;
    EXPECT_EQ(gesagt.ausgang, 1);
}

TEST(Qbw, Begruendung)
{
    const Ergebnis ergebnis = Starten("bewerten --begruendung " + Fixtures + "/verzeichnis.csv 2>/dev/null");
    // --begruendung inserts three columns between QBW and Fehler, so Fehler remains the last one.
    EXPECT_EQ(ergebnis.aus.substr(0, ergebnis.aus.find('\n')),
              "Stoff;MAK;EU;WGK;R-Sätze;MAK-Text;WGK-Text;R-Sätze-Text;MAK-Norm;WGK-Norm;R-Norm;QBW;KMR;Datenlücken;"
              "Begründung;Fehler");
    // The steps can be followed by hand: 10000 / 12,5 = 800, and log10(800) = 2,90. EU class 3
    // raises that to 6,00, and R23 with 5,00 does not exceed it, so 6,00 stands, the same MAK-Norm
    // as without the option.
    EXPECT_NE(
        ergebnis.aus.find(";18,9511;ja;;MAK: MAK-Wert 12,5 mg/m³: log10(10000 / 12,5) = 2,90 · EU-Klasse 3 ersetzt "
                          "2,90 durch 6,00 · R23: 5,00 – nicht größer | WGK:"),
        std::string::npos);
    // A row without WGK rests on a gap, and says so.
    EXPECT_NE(ergebnis.aus.find("\nUnbekannt;;;;R13;;;;;;;;nein;WGK;;"), std::string::npos) << ergebnis.aus;
}

// A register saved as a workbook rates as its CSV does, the saved results
// replaced by the new ones: the same bytes.
TEST(Qbw, Arbeitsmappe)
{
    QTemporaryDir ordner;
    // The workbook is made with the program's own load and save functions, called directly; after
    // that it is read by qbw alone.
    Leseauftrag auftrag;
    auftrag.pfad = QString(FIXTURES) + "/verzeichnis_cp1252.csv";
    auftrag.anzeige = Dezimalzeichen(',');
    const Ladeergebnis geladen = Laden(auftrag);
    // An assertion that ends the test, as the next step dereferences `tabelle`.
    ASSERT_TRUE(geladen.tabelle);
    const QString mappe = ordner.filePath("verzeichnis.xlsx");
    ASSERT_TRUE(Als_Xlsx_Speichern(**geladen.tabelle, mappe, ','));

    const Ergebnis csv = Starten("bewerten " + auftrag.pfad.toStdString() + " 2>/dev/null");
    const Ergebnis xlsx = Starten("bewerten " + mappe.toStdString() + " 2>/dev/null");
    EXPECT_EQ(xlsx.ausgang, csv.ausgang);
    // The saved workbook carries result columns already. Equal bytes mean that they were replaced
    // and not appended a second time.
    EXPECT_EQ(xlsx.aus, csv.aus);
    // Sheets can be chosen by number, counted from 1, or by name; both must lead to the same sheet
    // as no choice at all.
    EXPECT_EQ(Starten("bewerten --blatt 1 " + mappe.toStdString() + " 2>/dev/null").aus, csv.aus);
    EXPECT_EQ(Starten("bewerten --blatt Verzeichnis " + mappe.toStdString() + " 2>/dev/null").aus, csv.aus);
    const Ergebnis falsch = Starten("bewerten --blatt 2 " + mappe.toStdString() + " 2>&1");
    EXPECT_EQ(falsch.ausgang, 2);
    EXPECT_EQ(falsch.aus, "qbw: Die Arbeitsmappe hat kein Tabellenblatt 2\n");
    // --blatt on a CSV file is refused instead of being ignored without a word.
    EXPECT_EQ(Starten("bewerten --blatt 1 " + auftrag.pfad.toStdString() + " 2>&1").aus,
              "qbw: --blatt gilt nur für Excel-Arbeitsmappen\n");
    // There is no file name to go by on standard input, so the workbook must be recognised by its
    // content.
    EXPECT_EQ(Starten("bewerten - < " + mappe.toStdString() + " 2>&1").aus,
              "qbw: Eine Excel-Arbeitsmappe bitte als Datei angeben, nicht auf der Standardeingabe\n");
}

// A format qbw does not read is named, as the register window names it,
// from a file and from standard input.
TEST(Qbw, FremdeFormate)
{
    QTemporaryDir ordner;
    const std::string alt = ordner.filePath("alt.xls").toStdString();
    // Eight leading bytes followed by filler: the file is no usable workbook, so qbw has to decide
    // by the beginning alone. The same content on standard input must lead to the same finding,
    // without the ending .xls.
    Schreiben(QString::fromStdString(alt), "\xD0\xCF\x11\xE0\xA1\xB1\x1A\xE1" + QByteArray(1000, 'x'));
    const Ergebnis datei = Starten("bewerten " + alt + " 2>&1");
    EXPECT_EQ(datei.ausgang, 2);
    EXPECT_EQ(datei.aus, "qbw: „alt.xls“ ist eine ältere Excel-Datei (.xls); bitte als .xlsx speichern.\n");
    EXPECT_EQ(Starten("bewerten < " + alt + " 2>&1").aus,
              "qbw: Die Standardeingabe ist eine ältere Excel-Datei (.xls); bitte als .xlsx speichern.\n");
}

// Writing into the file read would read its own output without end: refused
// before anything is written, from a file and from standard input.
TEST(Qbw, AusgabeInDieEingabe)
{
    QTemporaryDir ordner;
    const std::string datei = ordner.filePath("f.csv").toStdString();
    const std::string inhalt = "Stoff;MAK;EU;WGK;R-Sätze\nX;12,5;3;2;R23\n";
    Schreiben(QString::fromStdString(datei), QByteArray::fromStdString(inhalt));
    for (const auto& [aufruf, name] : {std::pair<std::string, std::string>{"bewerten " + datei, "„" + datei + "“"},
                                       {"bewerten < " + datei, "Die Standardeingabe"}}) {
        // Appending with >> is essential: a plain > would let the shell empty the file before qbw
        // starts, and the input would be lost whatever the program does. 2>&1 comes first so that
        // the message goes to the pipe and not into the file.
        const Ergebnis ergebnis = Starten(aufruf + " 2>&1 >> " + datei);
        EXPECT_EQ(ergebnis.ausgang, 2) << aufruf;
        EXPECT_EQ(ergebnis.aus, "qbw: " + name + " ist zugleich die Ausgabe; bitte in eine andere Datei schreiben\n");
        // The refusal must come before the first byte of output, the header included, so the file
        // has to be unchanged to the byte.
        EXPECT_EQ(Inhalt(QString::fromStdString(datei)).toStdString(), inhalt) << aufruf;
    }
}

// Columns whose names do not tell are named with --spalte, and rate as
// the register with the usual names does; without, the message lists the
// names looked for.
TEST(Qbw, SpaltenZuordnen)
{
    QTemporaryDir ordner;
    // Writes a register into the temporary folder and returns its path for the command line.
    const auto schreiben = [&](const char* name, const char* inhalt) {
        Schreiben(ordner.filePath(name), inhalt);
        return ordner.filePath(name).toStdString();
    };
    const std::string eigen = schreiben("eigen.csv",
                                        "Nr;Artikel;Wert;Klasse;Wasser;Sätze\n"
                                        "1;Aceton;1200;0;1;H225, H319\n2;Benzol;3,25;1;3;H350, H340\n");
    // The same rows as above under names that qbw finds by itself; the result for this file is the
    // yardstick.
    const std::string ueblich = schreiben("ueblich.csv",
                                          "Nr;Artikel;MAK;EU;WGK;H-Sätze\n"
                                          "1;Aceton;1200;0;1;H225, H319\n2;Benzol;3,25;1;3;H350, H340\n");
    const Ergebnis ohne = Starten("bewerten " + eigen + " 2>&1");
    EXPECT_EQ(ohne.ausgang, 2);
    EXPECT_NE(ohne.aus.find("keine Spalte MAK, EU, WGK, R-Sätze oder H-Sätze. Gesucht als MAK: MAK, MAK-Wert"),
              std::string::npos)
        << ohne.aus;
    EXPECT_NE(ohne.aus.find("--spalte ROLLE=KOPF"), std::string::npos) << ohne.aus;

    // The choices are spelled loosely on purpose: blanks around the equals sign and "wasser" for
    // the column Wasser must both be accepted.
    const Ergebnis mit = Starten(
        "bewerten --spalte MAK=Wert --spalte 'EU = Klasse' --spalte WGK=wasser --spalte H-Sätze=Sätze " + eigen);
    const Ergebnis erwartet = Starten("bewerten " + ueblich);
    ASSERT_EQ(mit.ausgang, 0) << mit.aus;
    // Cuts off the header line, which has to differ as each register keeps its own column names.
    // An output without a line break would make substr throw.
    const auto ergebnisse = [](const std::string& aus) { return aus.substr(aus.find('\n')); };
    EXPECT_EQ(ergebnisse(mit.aus), ergebnisse(erwartet.aus));

    // One choice without an equals sign, one with a role that does not exist; both get the same
    // explanation.
    for (const char* falsch : {"--spalte MAK", "--spalte Menge=Wert"}) {
        const Ergebnis fehler = Starten(std::string("bewerten ") + falsch + " " + eigen + " 2>&1");
        EXPECT_EQ(fehler.ausgang, 2) << falsch;
        EXPECT_NE(fehler.aus.find("--spalte nimmt ROLLE=KOPF"), std::string::npos) << fehler.aus;
    }
}

// A register of today, as Excel exports it in Windows-1252: no EU column,
// the carcinogen in a CMR column, EUH apart, classes, wording and notes.
// Every row rates as its old R-phrases would, each step named; a row errs
// only where a value cannot be read, on the row a spreadsheet shows.
TEST(Qbw, VerzeichnisVonHeute)
{
    const std::string datei = Fixtures + "/heute_cp1252.csv";
    // Rows and messages arrive in one string, so the checks below can look for either.
    const Ergebnis ergebnis = Starten("bewerten --begruendung '" + datei + "' 2>&1");
    EXPECT_EQ(ergebnis.ausgang, 1);
    const QString aus = QString::fromStdString(ergebnis.aus);
    // Returns the row that starts with `stoff`, without its line breaks. The break in front of the
    // search text ties it to the start of a line, so "1;Aceton" cannot match inside "11;Aceton".
    // If nothing is found, von is -1 and the first line of the output comes back. It suits records
    // of one line only, which is why Methanol is looked for in the whole output.
    const auto zeile = [&](const char* stoff) {
        const qsizetype von = aus.indexOf(QString("\n") + stoff);
        return aus.mid(von + 1, aus.indexOf("\n", von + 1) - von - 1);
    };
    // For each row its beginning, its QBW and one step of the reasoning. The semicolons around the
    // number keep 5,0655 from matching as the tail of 15,0655; where ";ja;" follows, the KMR
    // column is checked too.
    const struct {
        const char* stoff;
        const char* qbw;
        const char* grund;
    } faelle[] = {
        {"8;Natronlauge", ";5,0655;", "H314 (Skin Corr. 1A) → R35 (CLP Anhang VII)"},
        {"2;Phosphor", ";2,3602;", "H314 (Skin Corr. 1B) → R34 (CLP Anhang VII)"},
        {"1;Aceton", ";1,3582;", "EUH066 → R66 (gleicher Wortlaut, CLP Anhang II)"},
        {"4;Dichlormethan", ";17,3114;ja;", "K2 (KMR-Einstufung) = EU-Klasse 3"},
        {"5;Hexamethylendiisocyanat", ";8,4513;", "Anmerkung zum MAK-Wert: HDI"},
        {"6;Schleifstaub", ";34,8106;", "WGK awg (allgemein wassergefährdend) hat keine Klasse: bewertet wie WGK 3"},
        {"7;Benzol", ";95,1854;ja;", "K1A (KMR-Einstufung) = EU-Klasse 1"},
    };
    for (const auto& fall : faelle) {
        const QString z = zeile(fall.stoff);
        EXPECT_TRUE(z.contains(fall.qbw)) << z.toStdString();
        EXPECT_TRUE(z.contains(fall.grund)) << z.toStdString();
    }
    // Methanol's wording spans three lines of one record: it is row 4.
    EXPECT_TRUE(aus.contains("H370 → R39/23/24/25 (CLP Anhang VII; daneben Acute Tox. 3: H301, H311, H331"));
    EXPECT_TRUE(aus.contains("Zeile 10: MAK-Wert '50 ppm' ist nicht in mg/m³; umgerechnet wird mit der molaren Masse"))
        << ergebnis.aus;
    // The register has no EU column, but its CMR column supplies the class, so nothing may be
    // reported as missing.
    EXPECT_FALSE(aus.contains("Ohne Spalte")) << ergebnis.aus;
}

// What a register has no column for is said once, on standard error, and
// the exit status is that of the rows.
TEST(Qbw, OhneSpalteGesagt)
{
    QTemporaryDir ordner;
    // AGW is accepted as the column for MAK, which is why the message lists just EU and WGK.
    Schreiben(ordner.filePath("ohne.csv"), "Stoff;H-Sätze;AGW\nA;H225;12\nB;H350;\n");
    const Ergebnis ergebnis = Starten("bewerten '" + ordner.filePath("ohne.csv").toStdString() + "' 2>&1 >/dev/null");
    EXPECT_EQ(ergebnis.ausgang, 0);
    // The whole of standard error is compared: with two rows in the register, a message for each
    // row would show up here.
    EXPECT_EQ(ergebnis.aus, "qbw: Ohne Spalte im Verzeichnis, in jeder Zeile leer: EU, WGK\n");
}

// Under a header whose names repeat, a column is chosen by its place; a
// name that stands twice is refused with the places it stands at.
TEST(Qbw, SpalteNachStelle)
{
    QTemporaryDir ordner;
    // Three columns share the name Wert; by place they hold WGK (B), EU (C) and MAK (D), in the
    // order of the file below.
    Schreiben(ordner.filePath("wert.csv"), "Name;Wert;Wert;Wert;Risiko\nA;2;0;12,5;R11\n");
    Schreiben(ordner.filePath("ueblich.csv"), "Name;WGK;EU;MAK;R-Sätze\nA;2;0;12,5;R11\n");
    const std::string wert = "'" + ordner.filePath("wert.csv").toStdString() + "'";
    const Ergebnis erwartet = Starten("bewerten '" + ordner.filePath("ueblich.csv").toStdString() + "'");
    ASSERT_EQ(erwartet.ausgang, 0);
    const auto ergebnisse = [](const std::string& aus) { return aus.substr(aus.find('\n')); };
    // Both spellings count from the first column: #4 and D mean the same one, here 12,5.
    for (const char* wahl : {"--spalte MAK=#4 --spalte EU=#3 --spalte WGK=#2 --spalte R=Risiko",
                             "--spalte MAK=D --spalte EU=C --spalte WGK=B --spalte R-Sätze=E"}) {
        const Ergebnis gewaehlt = Starten(std::string("bewerten ") + wahl + " " + wert);
        EXPECT_EQ(gewaehlt.ausgang, 0) << wahl;
        EXPECT_EQ(ergebnisse(gewaehlt.aus), ergebnisse(erwartet.aus)) << wahl;
    }
    // Picking one of the three columns silently could rate a WGK as a MAK value, so the name is
    // refused and the message gives the places to choose from.
    const Ergebnis doppelt = Starten("bewerten --spalte MAK=Wert --spalte R=Risiko " + wert + " 2>&1");
    EXPECT_EQ(doppelt.ausgang, 2);
    EXPECT_NE(doppelt.aus.find("„Wert“ steht 3-mal in der Kopfzeile (Spalte B (#2), Spalte C (#3) und Spalte D (#4))"),
              std::string::npos)
        << doppelt.aus;
    // #2 and B are one column in two spellings, so the clash shows only after both have been
    // resolved to a place.
    const Ergebnis zwei_rollen = Starten("bewerten --spalte EU=#2 --spalte WGK=B " + wert + " 2>&1");
    EXPECT_EQ(zwei_rollen.ausgang, 2);
    EXPECT_NE(zwei_rollen.aus.find("ist für EU-Klasse (krebserzeugend) und für WGK gewählt"), std::string::npos)
        << zwei_rollen.aus;
    // Places begin at 1, so #0 names no column.
    EXPECT_EQ(Starten("bewerten --spalte MAK=#0 " + wert + " 2>/dev/null").ausgang, 2);
}

// The substitution check in text: one block for each candidate, rows
// chosen by name, CAS number or row; missing data is never lower.
TEST(Qbw, Vergleichen)
{
    const std::string datei = "'" + Fixtures + "/abbeizer.csv'";
    // Three ways to name a row in one call: by name, by CAS number and by row number. The blocks
    // of the output follow the order of the --ersatz options, and the options may stand after the
    // file.
    const Ergebnis ergebnis =
        Starten("vergleichen " + datei + " --stoff Dichlormethan-Abbeizer --ersatz 100-51-6 --ersatz 4 2>&1");
    EXPECT_EQ(ergebnis.ausgang, 0) << ergebnis.aus;
    const std::string& aus = ergebnis.aus;
    const std::size_t zweiter = aus.find("Ersatzstoff 2: Abbeizer ohne Angaben (Zeile 4)");
    // Ends the test if the second block is missing, since substr below would throw on npos.
    ASSERT_NE(zweiter, std::string::npos) << aus;
    // Split at the second heading, so that a line expected for one candidate cannot be satisfied
    // by the other.
    const std::string erster = aus.substr(0, zweiter);
    const std::string ohne = aus.substr(zweiter);
    EXPECT_NE(erster.find("Ersatzstoff 1: Abbeizer auf Benzylalkohol-Basis (Zeile 3)"), std::string::npos);
    EXPECT_NE(erster.find("  Neue Gefahren: H302 (Acute Tox. 4 (oral)), H314 (Skin Corr. 1B)\n"), std::string::npos)
        << erster;
    EXPECT_NE(erster.find("  Urteil: Achtung: bringt neu: H302 (Acute Tox. 4 (oral)), H314 (Skin Corr. 1B)"),
              std::string::npos)
        << erster;
    for (const char* zeile :
         {"  MAK-Achse: nicht vergleichbar: kein AGW\n", "  WGK-Achse: nicht vergleichbar: WGK fehlt\n",
          "  R-Achse: nicht vergleichbar: keine Einstufung\n", "  Urteil: Achtung: Datenlücke – WGK, Einstufung"})
        EXPECT_NE(ohne.find(zeile), std::string::npos) << zeile << "\n" << ohne;
    // The first candidate brings new hazards and the second lacks data, so the favourable wording
    // may not appear for either.
    EXPECT_EQ(aus.find("auf keiner Achse höher"), std::string::npos) << aus;
    EXPECT_EQ(aus.find("▼"), erster.find("▼")) << "no ▼ for the candidate without data";

    const struct {
        const char* aufruf;
        const char* meldung;
    } fehler[] = {
        {"--stoff Benzol --ersatz 3", "qbw: Kein Stoff 'Benzol' im Verzeichnis"},
        {"--stoff 2 --ersatz aceton", "qbw: 'aceton' ist nicht eindeutig: Zeilen 5, 6; bitte die Zeile nennen\n"},
        {"--stoff 2", "qbw: vergleichen braucht einmal --stoff und mindestens einmal --ersatz"},
        {"--ersatz 2", "qbw: vergleichen braucht einmal --stoff und mindestens einmal --ersatz"},
    };
    // "aceton" in lower case fits two rows; qbw must not settle for the first one but list both
    // and ask for the row.
    for (const auto& fall : fehler) {
        const Ergebnis falsch = Starten("vergleichen " + datei + " " + fall.aufruf + " 2>&1");
        EXPECT_EQ(falsch.ausgang, 2) << fall.aufruf;
        EXPECT_TRUE(falsch.aus.starts_with(fall.meldung)) << falsch.aus;
    }
    // vergleichen insists on a file as an argument: the register on standard input is not taken
    // instead.
    EXPECT_EQ(Starten("vergleichen --stoff 2 --ersatz 3 < " + datei + " 2>/dev/null").ausgang, 2);
    EXPECT_EQ(Starten("bewerten --stoff 2 " + datei + " 2>/dev/null").ausgang, 2);
}

// Excel's "Unicode-Text", UTF-16 between tabs, from a file and from
// standard input.
TEST(Qbw, Utf16)
{
    QTemporaryDir ordner;
    const std::string datei = ordner.filePath("unicode.txt").toStdString();
    const QString text = "Stoff\tMAK\tEU\tWGK\tR-Sätze\r\nÄther\t12,5\t3\t2\tR23\r\n";
    QFile f(QString::fromStdString(datei));
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    // The byte order mark is written apart as FF FE, little-endian. The text after it is in the
    // byte order of the machine, so the two agree on a little-endian one.
    f.write("\xFF\xFE", 2);
    // size() counts UTF-16 units of two bytes each, hence the factor 2.
    f.write(reinterpret_cast<const char*>(text.utf16()), text.size() * 2);
    // Closing writes out what is buffered; the program started below would otherwise find the file
    // incomplete.
    f.close();
    // Tab-separated as Excel writes it, without being told.
    for (const std::string& aufruf :
         {"bewerten --trennzeichen \\\\t " + datei, "bewerten " + datei, "bewerten < " + datei}) {
        // In the first call the shell turns the two backslashes into one, so qbw receives \t as
        // two characters and must take it for a tab.
        const Ergebnis ergebnis = Starten(aufruf + " 2>&1");
        EXPECT_EQ(ergebnis.ausgang, 0) << aufruf << ergebnis.aus;
        // The results are separated by tabs like the input, and the text comes out in the encoding
        // of this source, no longer as UTF-16.
        EXPECT_NE(ergebnis.aus.find("Äther\t12,5\t3\t2\tR23\t12,50 /EU= 3\t"), std::string::npos) << ergebnis.aus;
    }
}

// Under a point locale a file that writes "2,5" is read with decimal
// commas, "1.200" included, from a file and from standard input alike, and
// its results are written with commas, as the register writes its numbers.
TEST(Qbw, DezimalkonventionAusDerDatei)
{
    QTemporaryDir ordner;
    const std::string datei = ordner.filePath("deutsch.csv").toStdString();
    Schreiben(ordner.filePath("deutsch.csv"), "Stoff;MAK;EU;WGK;R-Sätze\nAceton;1.200;0;1;R11\nX;2,5;0;0;\n");
    // For the last call, in which qbw stands a second time, behind a pipe. Starten always puts the
    // program first, so there a --version run without output comes before it, and the locale has
    // to be set anew.
    const std::string programm = std::string(" '") + QBW_PROGRAMM + "' ";
    for (const std::string& eingabe :
         {"bewerten " + datei, "bewerten < " + datei, "bewerten - < " + datei,
          "--version >/dev/null; cat " + datei + " | LC_ALL=C.UTF-8" + programm + "bewerten /dev/stdin"}) {
        const std::string aus = Starten(eingabe + " 2>/dev/null", "C.UTF-8").aus;
        // 1.200 alone could be 1.2 or 1200; the 2,5 in the next row settles it. The MAK-Norm
        // confirms the reading: log10(10000 / 1200) = 0,92.
        EXPECT_NE(aus.find("\nAceton;1.200;0;1;R11;1200,00;1;R11;0,92;3,00;2,00;0,8210;\n"), std::string::npos)
            << eingabe << aus;
        // Likewise log10(10000 / 2,5) = log10(4000) = 3,60. The empty R-Sätze field is no error;
        // its text is a dash.
        EXPECT_NE(aus.find("\nX;2,5;0;0;;2,50;0;-;3,60;"), std::string::npos) << eingabe << aus;
    }
}

// What qbw writes, rated again, gives the same results under any locale,
// from a file and from standard input: it writes the register's own fields
// as they stand and its results with the register's separator.
TEST(Qbw, BewertetUnterJederRegionGleich)
{
    QTemporaryDir ordner;
    const std::string englisch = ordner.filePath("englisch.csv").toStdString();
    Schreiben(ordner.filePath("englisch.csv"),
              "Stoff;MAK;EU;WGK;R-Sätze\nAceton;1.200;0;1;R11\nY;0.5;0;0;\nZ;1200;1;0;\n");
    // With --dezimal . the same 1.200 that is 1200 in a German register means 1.2, hence 1.20
    // below. Were it read the other way in a later run, the outputs would differ.
    const Ergebnis erst = Starten("bewerten --dezimal . " + englisch + " 2>/dev/null");
    ASSERT_EQ(erst.ausgang, 0) << erst.aus;
    EXPECT_NE(erst.aus.find("\nAceton;1.200;0;1;R11;1.20;"), std::string::npos) << erst.aus;
    const std::string bewertet = ordner.filePath("bewertet.csv").toStdString();
    Schreiben(ordner.filePath("bewertet.csv"), QByteArray::fromStdString(erst.aus));
    for (const std::string lokal : {"de_DE.UTF-8", "C.UTF-8", "en_DK.UTF-8"}) {
        // The rated file has its result columns already; the output can be equal only if they are
        // recomputed in place and the separator is taken from the file, not from `lokal`.
        EXPECT_EQ(Starten("bewerten " + bewertet + " 2>/dev/null", lokal).aus, erst.aus) << lokal;
        EXPECT_EQ(Starten("bewerten < " + bewertet + " 2>/dev/null", lokal).aus, erst.aus) << lokal;
        // Two programs in a pipe: Starten sets the locale of the first, the text after the bar
        // that of the second. The second gets no --dezimal and has to find the point in the data
        // it receives.
        EXPECT_EQ(Starten("bewerten --dezimal . " + englisch + " 2>/dev/null | LC_ALL=" + lokal + " '" + QBW_PROGRAMM +
                              "' bewerten 2>/dev/null",
                          lokal)
                      .aus,
                  erst.aus)
            << lokal;
    }
}

} // namespace
