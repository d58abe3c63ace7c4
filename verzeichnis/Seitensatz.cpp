#include "verzeichnis/Seitensatz.h"

#include "verzeichnis/Fremdtext.h"

#include <QAbstractTextDocumentLayout>
#include <QBuffer>
#include <QFontMetricsF>
#include <QPagedPaintDevice>
#include <QPainter>
#include <QPdfWriter>
#include <QTextDocument>

#include <algorithm>
#include <numeric>

namespace {

// Every record is laid out for 300 dots an inch; its lengths are those dots.
constexpr int Aufloesung = 300;
constexpr double Punkt = Aufloesung / 72.0;
constexpr double Rand = 3 * Punkt;       // around a table's cell
constexpr double Fusshoehe = 24 * Punkt; // below the body

QFont Schrift(bool fett)
{
    QFont schrift("Liberation Sans");
    schrift.setPixelSize(static_cast<int>(8 * Punkt));
    schrift.setBold(fett);
    schrift.setHintingPreference(QFont::PreferNoHinting);
    return schrift;
}

// A heading broken into the lines of a column, between words only: Qt
// would break "[mg/m³]" after its slash.
QString Umbrochen(const QString& titel, double breite, const QFont& schrift)
{
    const QFontMetricsF masse(schrift);
    QStringList zeilen;
    for (const QString& wort : titel.split(' ', Qt::SkipEmptyParts)) {
        if (!zeilen.isEmpty() && masse.horizontalAdvance(zeilen.back() + ' ' + wort) <= breite)
            zeilen.back() += ' ' + wort;
        else
            zeilen << wort;
    }
    return zeilen.join('\n');
}

// The widest word of a heading: no column is narrower.
double Breitestes_Wort(const QString& titel, const QFont& schrift)
{
    double breite = 0;
    for (const QString& wort : titel.split(' ', Qt::SkipEmptyParts))
        breite = std::max(breite, QFontMetricsF(schrift).horizontalAdvance(wort));
    return breite;
}

// What text documents are measured against where nothing is drawn: a PDF
// of the record's resolution that is never written.
QPagedPaintDevice& Messgeraet()
{
    thread_local QBuffer nichts;
    thread_local QPdfWriter pdf(&nichts);
    pdf.setResolution(Aufloesung);
    return pdf;
}

} // namespace

Seitensatz::Seitensatz(const QPageLayout& layout) : layout_(layout), schrift_(Schrift(false)), fett_(Schrift(true))
{
}

Seitensatz::Seitensatz(QPagedPaintDevice& geraet, QString fuss, int seiten)
    : geraet_(&geraet), layout_(geraet.pageLayout()), fuss_(std::move(fuss)), seiten_gesamt_(seiten),
      schrift_(Schrift(false)), fett_(Schrift(true))
{
    // Laid out at the record's resolution whatever the device's: the pages
    // of a printer are those counted.
    maler_ = std::make_unique<QPainter>(&geraet);
    const double mass = geraet.logicalDpiX() / static_cast<double>(Aufloesung);
    maler_->scale(mass, mass);
    maler_->setFont(schrift_);
}

Seitensatz::~Seitensatz() = default;

double Seitensatz::Breite(const QString& text, bool fett)
{
    return QFontMetricsF(Schrift(fett)).horizontalAdvance(text) + 2 * Rand;
}

double Seitensatz::Seitenbreite() const
{
    return layout_.paintRectPixels(Aufloesung).width();
}

double Seitensatz::Hoehe() const
{
    return layout_.paintRectPixels(Aufloesung).height() - Fusshoehe;
}

void Seitensatz::Platz_Fuer(double hoehe)
{
    if (y_ > 0 && y_ + hoehe > Hoehe()) {
        Neue_Seite();
        if (in_tabelle_)
            Tabellenkopf();
    }
}

void Seitensatz::Neue_Seite()
{
    Fuss();
    if (geraet_)
        geraet_->newPage();
    ++seite_;
    y_ = 0;
}

void Seitensatz::Fuss()
{
    if (!maler_)
        return;
    const QRectF unten(0, Hoehe(), Seitenbreite(), Fusshoehe);
    maler_->setFont(schrift_);
    maler_->drawText(unten, Qt::AlignLeft | Qt::AlignBottom, fuss_);
    maler_->drawText(unten, Qt::AlignRight | Qt::AlignBottom,
                     QString("Seite %1 von %2").arg(seite_).arg(std::max(seite_, seiten_gesamt_)));
}

void Seitensatz::Absatz(const QString& html)
{
    QTextDocument dokument;
    dokument.documentLayout()->setPaintDevice(&Messgeraet());
    dokument.setDefaultFont(schrift_);
    Von_Links_Nach_Rechts(dokument);
    dokument.setHtml(html);
    dokument.setTextWidth(Seitenbreite());
    const double hoehe = dokument.size().height();
    if (hoehe <= Hoehe()) {
        Platz_Fuer(hoehe);
        if (maler_) {
            maler_->save();
            maler_->translate(0, y_);
            dokument.drawContents(maler_.get());
            maler_->restore();
        }
        y_ += hoehe;
        return;
    }
    // Taller than a page: on pages of its own, broken between lines.
    if (y_ > 0)
        Neue_Seite();
    dokument.setPageSize(QSizeF(Seitenbreite(), Hoehe()));
    for (int teil = 0; teil < dokument.pageCount(); ++teil) {
        if (teil > 0)
            Neue_Seite();
        if (maler_) {
            maler_->save();
            maler_->translate(0, -teil * Hoehe());
            dokument.drawContents(maler_.get(), QRectF(0, teil * Hoehe(), Seitenbreite(), Hoehe()));
            maler_->restore();
        }
    }
    y_ = Hoehe();
}

void Seitensatz::Tabelle(std::vector<Spalte> spalten)
{
    // No column narrower than the widest word of its heading, none that
    // may not be cut narrower than it wants (up to a share of the page);
    // the room left is shared as the contents ask, and so is what is too
    // little.
    const double seite = Seitenbreite();
    constexpr double Hoechstens_Ganz = 0.3;
    std::vector<double> mindestens;
    for (const Spalte& spalte : spalten) {
        // A dot more than the word, lest rounding break it.
        const double wort = Breitestes_Wort(spalte.titel, fett_) + 2 * Rand + 1;
        mindestens.push_back(spalte.kuerzbar ? wort : std::max(wort, std::min(spalte.breite, Hoechstens_Ganz * seite)));
    }
    double gewollt = 0;
    for (std::size_t i = 0; i < spalten.size(); ++i)
        gewollt += std::max(spalten[i].breite, mindestens[i]);
    const double mindest = std::accumulate(mindestens.begin(), mindestens.end(), 0.0);
    for (std::size_t i = 0; i < spalten.size(); ++i) {
        const double will = std::max(spalten[i].breite, mindestens[i]);
        spalten[i].breite = gewollt <= seite ? will * seite / gewollt
                                             : mindestens[i] + (will - mindestens[i]) * (seite - mindest) /
                                                                   std::max(1.0, gewollt - mindest);
    }
    spalten_ = std::move(spalten);
    qsizetype zeilen = 1;
    for (Spalte& spalte : spalten_) {
        spalte.titel = Umbrochen(spalte.titel, spalte.breite - 2 * Rand, fett_);
        zeilen = std::max(zeilen, spalte.titel.count('\n') + 1);
    }
    kopfhoehe_ = static_cast<double>(zeilen) * QFontMetricsF(fett_).lineSpacing() + 2 * Rand;
    in_tabelle_ = true;
    Platz_Fuer(kopfhoehe_ + QFontMetricsF(schrift_).lineSpacing() + 2 * Rand);
    Tabellenkopf();
}

void Seitensatz::Tabellenkopf()
{
    if (maler_) {
        maler_->setFont(fett_);
        double x = 0;
        for (const Spalte& spalte : spalten_) {
            const QRectF zelle(x, y_, spalte.breite, kopfhoehe_);
            maler_->drawText(zelle.adjusted(Rand, Rand, -Rand, -Rand),
                             Qt::AlignBottom | (spalte.rechts ? Qt::AlignRight : Qt::AlignLeft), spalte.titel);
            x += spalte.breite;
        }
        maler_->drawLine(QPointF(0, y_ + kopfhoehe_), QPointF(x, y_ + kopfhoehe_));
        maler_->setFont(schrift_);
    }
    y_ += kopfhoehe_;
}

void Seitensatz::Zeile(const QStringList& zellen)
{
    const double hoehe = QFontMetricsF(schrift_).lineSpacing() + 2 * Rand;
    Platz_Fuer(hoehe);
    if (maler_) {
        const QFontMetricsF masse(schrift_);
        double x = 0;
        for (std::size_t i = 0; i < spalten_.size(); ++i) {
            const Spalte& spalte = spalten_[i];
            const QRectF zelle(x + Rand, y_ + Rand, spalte.breite - 2 * Rand, hoehe - 2 * Rand);
            const QString text =
                masse.elidedText(zellen.value(static_cast<qsizetype>(i)).simplified(), Qt::ElideRight, zelle.width());
            maler_->drawText(zelle, Qt::AlignVCenter | (spalte.rechts ? Qt::AlignRight : Qt::AlignLeft), text);
            x += spalte.breite;
        }
        maler_->setPen(QPen(Qt::lightGray, Punkt / 4));
        maler_->drawLine(QPointF(0, y_ + hoehe), QPointF(x, y_ + hoehe));
        maler_->setPen(QPen());
    }
    y_ += hoehe;
}

bool Seitensatz::Passt(const QString& text, std::size_t spalte) const
{
    return QFontMetricsF(schrift_).horizontalAdvance(text.simplified()) <= spalten_[spalte].breite - 2 * Rand;
}

void Seitensatz::Tabelle_Ende()
{
    in_tabelle_ = false;
    y_ += QFontMetricsF(schrift_).lineSpacing();
}

void Seitensatz::Beenden()
{
    Fuss();
    if (maler_)
        maler_->end();
}
