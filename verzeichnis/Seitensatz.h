#pragma once

// The pages of a written record, laid out and written one after another:
// blocks of rich text, and tables of one line a row whose head repeats on
// every page they run onto; at the foot of every page the file's name and
// "Seite n von m". Nothing of a page is kept once it is written, so that a
// record of a million rows needs no more memory than one of ten. The same
// setting without a device counts the pages, which the foot then knows.

#include <QFont>
#include <QPageLayout>
#include <QString>
#include <QStringList>

#include <memory>
#include <vector>

class QPagedPaintDevice;
class QPainter;

class Seitensatz {
public:
    // A column of a table: its heading, the width its contents want (in the
    // record's dots, 300 an inch; Tabelle fits them to the page), where
    // numbers stand, and whether its texts may be cut to make room for the
    // others'.
    struct Spalte {
        QString titel;
        double breite = 0;
        bool rechts = false;
        bool kuerzbar = true;
    };

    // Counts the pages of this layout; draws nothing.
    explicit Seitensatz(const QPageLayout& layout);
    // Writes onto `geraet`, its layout set to the one counted with, `seiten`
    // pages in all.
    Seitensatz(QPagedPaintDevice& geraet, QString fuss, int seiten);
    ~Seitensatz();
    Seitensatz(const Seitensatz&) = delete;
    Seitensatz& operator=(const Seitensatz&) = delete;

    // The width a text takes in a cell of the record, in its dots: for a
    // table's columns; `fett` for headings.
    static double Breite(const QString& text, bool fett = false);
    // The width of the page between its margins, in the record's dots.
    double Seitenbreite() const;
    // Whether it writes, or only counts: a table's rows need no texts for
    // counting.
    bool Schreibt() const { return maler_ != nullptr; }

    // Rich text across the page's width; where it does not fit below what
    // stands on the page, on the next.
    void Absatz(const QString& html);
    // Begins a table: the columns share the page's width as their contents
    // ask, those that may be cut giving up room first; a heading is never
    // split inside a word. Its rows follow, one line each, texts too long
    // cut with "…".
    void Tabelle(std::vector<Spalte> spalten);
    void Zeile(const QStringList& zellen);
    // Whether a text fits its cell in column `spalte` of the table, uncut.
    bool Passt(const QString& text, std::size_t spalte) const;
    // The table has ended; what comes after does not repeat its head.
    void Tabelle_Ende();

    // The pages so far, the one begun included.
    int Seiten() const { return seite_; }
    // Ends the last page.
    void Beenden();

private:
    double Hoehe() const; // of the page's body, above the foot
    void Platz_Fuer(double hoehe);
    void Neue_Seite();
    void Fuss();
    void Tabellenkopf();

    QPagedPaintDevice* geraet_ = nullptr;
    std::unique_ptr<QPainter> maler_;
    QPageLayout layout_;
    QString fuss_;
    int seiten_gesamt_ = 0;
    int seite_ = 1;
    double y_ = 0; // in dots from the body's top
    QFont schrift_;
    QFont fett_;
    std::vector<Spalte> spalten_;
    double kopfhoehe_ = 0;
    bool in_tabelle_ = false;
};
