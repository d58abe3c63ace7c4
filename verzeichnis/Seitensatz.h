#pragma once

// The pages of a written record, laid out and written one after another:
// blocks of rich text, and tables whose cells break into lines within their
// columns and whose head repeats on every page they run onto; at the foot
// of every page the file's name and "Seite n von m". Nothing is cut: a row
// or a block taller than what a page has left runs on over the next pages.
// Nothing of a page is kept once it is written, so that a record of a
// million rows needs no more memory than one of ten. The same setting
// without a device counts the pages, which the foot then knows.

#include "verzeichnis/Zeilenumbruch.h"

#include <QFont>
#include <QPageLayout>
#include <QString>
#include <QStringList>

#include <memory>
#include <vector>

class QPagedPaintDevice;
class QPainter;
class QTextDocument;

class Seitensatz {
public:
    // A column of a table: its heading; the width its contents want on one
    // line (in the record's dots, 300 an inch; Tabelle fits them to the
    // page); for numbers and codes, the width of their widest word, which
    // the column is never narrower than where the page has the room; and
    // where numbers stand.
    struct Spalte {
        QString titel;
        double breite = 0;
        double wort = 0;
        bool rechts = false;
    };

    // Counts the pages of this layout; draws nothing.
    explicit Seitensatz(const QPageLayout& layout);
    // Writes onto `geraet`, its layout set to the one counted with, `seiten`
    // pages in all.
    Seitensatz(QPagedPaintDevice& geraet, QString fuss, int seiten);
    ~Seitensatz();
    Seitensatz(const Seitensatz&) = delete;
    Seitensatz& operator=(const Seitensatz&) = delete;

    // The width a text takes in a cell of the record, in its dots, and the
    // width of its widest word: for a table's columns; `fett` for headings.
    static double Breite(QStringView text, bool fett = false);
    static double Wortbreite(QStringView text, bool fett = false);
    // The width of the page between its margins, in the record's dots.
    double Seitenbreite() const;
    // Whether every column of a table gets its least on the page (see
    // Tabelle): where not, all are shrunk alike, and words break.
    bool Passt(const std::vector<Spalte>& spalten) const;
    // Whether it writes, or only counts: cells that never break (numbers in
    // a column as wide as the widest) need no texts for counting.
    bool Schreibt() const { return maler_ != nullptr; }

    // Rich text across the page's width; where it does not fit below what
    // stands on the page, on the next; taller than a page, over as many as
    // it takes, broken between lines.
    void Absatz(const QString& html);
    // Begins a table: each column gets the widest word of its heading (up
    // to an equal share of the page) and, for numbers and codes, of its
    // contents; what is left goes to those that want more, in equal shares,
    // so that no long text takes the others' room. Where not even that
    // least fits, the columns of text that breaks anywhere give first. A
    // heading of more than four lines is cut with "…" (it repeats on every
    // page).
    void Tabelle(std::vector<Spalte> spalten);
    // A row, its cells broken into the lines their columns give them.
    void Zeile(const QStringList& zellen);
    // The table has ended; what comes after does not repeat its head.
    void Tabelle_Ende();

    // The pages so far, the one begun included.
    int Seiten() const { return seite_; }
    // Whether nothing was laid out that shows: such a record is none.
    bool Leer() const { return leer_; }
    // Ends the last page.
    void Beenden();

private:
    double Hoehe() const { return hoehe_; } // of the page's body, above the foot
    std::vector<double> Mindestens(const std::vector<Spalte>& spalten) const;
    void Platz_Fuer(double hoehe);
    void Neue_Seite();
    void Fuss();
    void Tabellenkopf();
    void Zeilen_Zeichnen(const std::vector<QStringList>& zeilen, int ab, int bis);
    void Stuecke_Setzen(QTextDocument& dokument);

    QPagedPaintDevice* geraet_ = nullptr;
    std::unique_ptr<QPainter> maler_;
    QPageLayout layout_;
    double hoehe_;
    QString fuss_;
    int seiten_gesamt_ = 0;
    int seite_ = 1;
    double y_ = 0; // in dots from the body's top
    QFont schrift_;
    QFont fett_;
    Textmass mass_;
    Textmass fettmass_;
    double abstand_; // from one line of a cell to the next
    std::vector<Spalte> spalten_;
    std::vector<QStringList> koepfe_; // each column's heading in its lines
    double kopfhoehe_ = 0;
    bool in_tabelle_ = false;
    bool leer_ = true;
};
