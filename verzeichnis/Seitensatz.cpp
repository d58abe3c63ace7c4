#include "verzeichnis/Seitensatz.h"

#include "verzeichnis/Fremdtext.h"

#include <QAbstractTextDocumentLayout>
#include <QBuffer>
#include <QFontMetricsF>
#include <QPagedPaintDevice>
#include <QPainter>
#include <QPdfWriter>
#include <QTextBlock>
#include <QTextDocument>
#include <QTextLayout>

#include <algorithm>
#include <numeric>
#include <optional>

namespace {

// Every record is laid out for 300 dots an inch; its lengths are those dots.
constexpr int Aufloesung = 300;
constexpr double Punkt = Aufloesung / 72.0;
constexpr double Rand = 3 * Punkt;       // around a table's cell
constexpr double Fusshoehe = 24 * Punkt; // below the body
constexpr int Hoechstens_Kopfzeilen = 4;

QFont Schrift(bool fett)
{
    QFont schrift("Liberation Sans");
    schrift.setPixelSize(static_cast<int>(8 * Punkt));
    schrift.setBold(fett);
    schrift.setHintingPreference(QFont::PreferNoHinting);
    // A text is then as wide as its characters, as Textmass counts.
    schrift.setKerning(false);
    return schrift;
}

const Textmass& Mass(bool fett)
{
    thread_local const Textmass normal(Schrift(false));
    thread_local const Textmass breit(Schrift(true));
    return fett ? breit : normal;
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

// Where not even the least of each column fits: those whose text breaks
// anywhere give first, down to a few letters each, so that numbers and
// codes keep their widest word; only where that is not enough, all shrink
// alike. Nothing where the least fits.
std::optional<std::vector<double>> Nachgeben(const std::vector<double>& mindestens, const std::vector<bool>& weich,
                                             double seite)
{
    double fest = 0;
    double nachgiebig = 0;
    for (std::size_t i = 0; i < mindestens.size(); ++i)
        (weich[i] ? nachgiebig : fest) += mindestens[i];
    if (fest + nachgiebig <= seite)
        return std::nullopt;
    const auto weiche = static_cast<double>(std::count(weich.begin(), weich.end(), true));
    const bool reicht = fest + weiche * Seitensatz::Breite(u"MMM") <= seite;
    const double mass = reicht ? (seite - fest) / nachgiebig : seite / (fest + nachgiebig);
    std::vector<double> breiten = mindestens;
    for (std::size_t i = 0; i < breiten.size(); ++i)
        if (!reicht || weich[i])
            breiten[i] *= mass;
    return breiten;
}

// The widths of the columns: each its least, what is left to those that
// want more in equal shares, none more than it wants; all stretched where
// every one has what it wants; where not even the least fits, as Nachgeben
// says.
std::vector<double> Verteilen(const std::vector<double>& mindestens, const std::vector<double>& will,
                              const std::vector<bool>& weich, double seite)
{
    if (std::optional<std::vector<double>> eng = Nachgeben(mindestens, weich, seite))
        return *eng;
    const double mindest = std::accumulate(mindestens.begin(), mindestens.end(), 0.0);
    const double gewollt = std::accumulate(will.begin(), will.end(), 0.0);
    std::vector<double> breiten(will.size());
    if (gewollt <= seite || mindest >= seite) {
        const std::vector<double>& nach = gewollt <= seite ? will : mindestens;
        const double mass = seite / (gewollt <= seite ? gewollt : mindest);
        std::transform(nach.begin(), nach.end(), breiten.begin(), [mass](double b) { return b * mass; });
        return breiten;
    }
    breiten = mindestens;
    double rest = seite - mindest;
    std::vector<std::size_t> offen;
    for (std::size_t i = 0; i < will.size(); ++i)
        if (will[i] > mindestens[i])
            offen.push_back(i);
    while (rest > 0 && !offen.empty()) {
        const double anteil = rest / static_cast<double>(offen.size());
        const auto satt =
            std::partition(offen.begin(), offen.end(), [&](std::size_t i) { return will[i] - breiten[i] > anteil; });
        if (satt == offen.end()) {
            for (const std::size_t i : offen)
                breiten[i] += anteil;
            break;
        }
        for (auto i = satt; i != offen.end(); ++i) {
            rest -= will[*i] - breiten[*i];
            breiten[*i] = will[*i];
        }
        offen.erase(satt, offen.end());
    }
    return breiten;
}

// Where a document laid out in one may be cut below `oben` and at most at
// `grenze`: below the lowest line that ends by then and that no other line
// runs across (the cells of a table's row stand side by side); `oben`
// where no line ends so.
double Schnitt(const QTextDocument& dokument, double oben, double grenze)
{
    std::vector<std::pair<double, double>> zeilen;
    for (QTextBlock block = dokument.begin(); block != dokument.end(); block = block.next()) {
        const double anfang = dokument.documentLayout()->blockBoundingRect(block).top();
        const QTextLayout* layout = block.layout();
        for (int i = 0; layout && i < layout->lineCount(); ++i)
            if (const QTextLine zeile = layout->lineAt(i); anfang + zeile.y() + zeile.height() > oben)
                zeilen.emplace_back(anfang + zeile.y(), anfang + zeile.y() + zeile.height());
    }
    std::sort(zeilen.begin(), zeilen.end());
    double schnitt = oben;
    double bis = oben; // where the lines that run into each other end
    for (const auto& [von, unten] : zeilen) {
        if (von >= bis) {
            if (bis > grenze)
                break;
            schnitt = bis;
        }
        bis = std::max(bis, unten);
    }
    if (bis <= grenze)
        schnitt = bis;
    return schnitt;
}

} // namespace

Seitensatz::Seitensatz(const QPageLayout& layout)
    : layout_(layout), hoehe_(layout_.paintRectPixels(Aufloesung).height() - Fusshoehe), schrift_(Schrift(false)),
      fett_(Schrift(true)), mass_(schrift_), fettmass_(fett_), abstand_(QFontMetricsF(schrift_).lineSpacing())
{
}

Seitensatz::Seitensatz(QPagedPaintDevice& geraet, QString fuss, int seiten)
    : geraet_(&geraet), layout_(geraet.pageLayout()), hoehe_(layout_.paintRectPixels(Aufloesung).height() - Fusshoehe),
      fuss_(std::move(fuss)), seiten_gesamt_(seiten), schrift_(Schrift(false)), fett_(Schrift(true)), mass_(schrift_),
      fettmass_(fett_), abstand_(QFontMetricsF(schrift_).lineSpacing())
{
    // Laid out at the record's resolution whatever the device's: the pages
    // of a printer are those counted.
    maler_ = std::make_unique<QPainter>(&geraet);
    const double mass = geraet.logicalDpiX() / static_cast<double>(Aufloesung);
    maler_->scale(mass, mass);
    maler_->setFont(schrift_);
}

Seitensatz::~Seitensatz() = default;

double Seitensatz::Breite(QStringView text, bool fett)
{
    return Mass(fett).Breite(text) + 2 * Rand;
}

double Seitensatz::Wortbreite(QStringView text, bool fett)
{
    return Mass(fett).Wortbreite(text) + 2 * Rand;
}

double Seitensatz::Seitenbreite() const
{
    return layout_.paintRectPixels(Aufloesung).width();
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
    leer_ = leer_ && dokument.toPlainText().trimmed().isEmpty();
    const double hoehe = dokument.size().height();
    if (hoehe > Hoehe()) {
        Stuecke_Setzen(dokument);
        return;
    }
    Platz_Fuer(hoehe);
    if (maler_) {
        maler_->save();
        maler_->translate(0, y_);
        dokument.drawContents(maler_.get());
        maler_->restore();
    }
    y_ += hoehe;
}

// A document taller than a page, laid out in one, in pieces of a page
// each, cut between its lines; what follows goes on below the last.
void Seitensatz::Stuecke_Setzen(QTextDocument& dokument)
{
    const double hoehe = dokument.size().height();
    for (double oben = 0;;) {
        const double platz = Hoehe() - y_;
        double unten = hoehe <= oben + platz ? hoehe : Schnitt(dokument, oben, oben + platz);
        // Not a line of it fits below what the page holds: on the next; a
        // line taller than a page is cut where the page ends.
        if (unten <= oben && y_ > 0) {
            Neue_Seite();
            continue;
        }
        if (unten <= oben)
            unten = oben + platz;
        if (maler_) {
            // Lines that only touch the piece belong to the next: the text
            // of a PDF would have them twice.
            maler_->save();
            maler_->translate(0, y_ - oben);
            dokument.drawContents(maler_.get(), QRectF(0, oben + 0.5, Seitenbreite(), unten - oben - 1));
            maler_->restore();
        }
        y_ += unten - oben;
        if (unten >= hoehe)
            return;
        Neue_Seite();
        oben = unten;
    }
}

std::vector<double> Seitensatz::Mindestens(const std::vector<Spalte>& spalten) const
{
    const double gleich = Seitenbreite() / static_cast<double>(std::max<std::size_t>(1, spalten.size()));
    std::vector<double> mindestens;
    mindestens.reserve(spalten.size());
    for (const Spalte& spalte : spalten) {
        // A dot more than the word, lest rounding break it.
        const double titel = std::min(fettmass_.Wortbreite(spalte.titel) + 2 * Rand + 1, gleich);
        mindestens.push_back(std::max({titel, spalte.wort + 1, Breite(u"MMMM")}));
    }
    return mindestens;
}

bool Seitensatz::Passt(const std::vector<Spalte>& spalten) const
{
    const std::vector<double> mindestens = Mindestens(spalten);
    return std::accumulate(mindestens.begin(), mindestens.end(), 0.0) <= Seitenbreite();
}

void Seitensatz::Tabelle(std::vector<Spalte> spalten)
{
    const std::vector<double> mindestens = Mindestens(spalten);
    std::vector<double> will;
    std::vector<bool> weich;
    for (std::size_t i = 0; i < spalten.size(); ++i) {
        will.push_back(std::max(mindestens[i], spalten[i].breite));
        weich.push_back(spalten[i].wort <= 0);
    }
    const std::vector<double> breiten = Verteilen(mindestens, will, weich, Seitenbreite());
    spalten_ = std::move(spalten);
    koepfe_.clear();
    int zeilen = 1;
    for (std::size_t i = 0; i < spalten_.size(); ++i) {
        spalten_[i].breite = breiten[i];
        QStringList kopf;
        fettmass_.Umbrechen(spalten_[i].titel, breiten[i] - 2 * Rand, &kopf);
        if (kopf.size() > Hoechstens_Kopfzeilen) {
            kopf = kopf.mid(0, Hoechstens_Kopfzeilen);
            kopf.back() = fettmass_.Gekuerzt(kopf.back() + " …", breiten[i] - 2 * Rand);
        }
        zeilen = std::max(zeilen, static_cast<int>(kopf.size()));
        koepfe_.push_back(kopf);
    }
    kopfhoehe_ = zeilen * QFontMetricsF(fett_).lineSpacing() + 2 * Rand;
    in_tabelle_ = true;
    leer_ = false;
    Platz_Fuer(kopfhoehe_ + QFontMetricsF(schrift_).lineSpacing() + 2 * Rand);
    Tabellenkopf();
}

void Seitensatz::Tabellenkopf()
{
    if (maler_) {
        maler_->setFont(fett_);
        const double abstand = QFontMetricsF(fett_).lineSpacing();
        const double unten = y_ + kopfhoehe_ - Rand;
        double x = 0;
        for (std::size_t i = 0; i < spalten_.size(); ++i) {
            const QStringList& kopf = koepfe_[i];
            for (qsizetype z = 0; z < kopf.size(); ++z) {
                const QRectF zeile(x + Rand, unten - static_cast<double>(kopf.size() - z) * abstand,
                                   spalten_[i].breite - 2 * Rand, abstand);
                maler_->drawText(zeile, Qt::TextSingleLine | (spalten_[i].rechts ? Qt::AlignRight : Qt::AlignLeft),
                                 kopf[z]);
            }
            x += spalten_[i].breite;
        }
        maler_->drawLine(QPointF(0, y_ + kopfhoehe_), QPointF(x, y_ + kopfhoehe_));
        maler_->setFont(schrift_);
    }
    y_ += kopfhoehe_;
}

void Seitensatz::Zeile(const QStringList& zellen)
{
    const double abstand = abstand_;
    std::vector<QStringList> zeilen(spalten_.size());
    int hoch = 1;
    for (std::size_t i = 0; i < spalten_.size(); ++i)
        hoch = std::max(hoch, mass_.Umbrechen(zellen.value(static_cast<qsizetype>(i)), spalten_[i].breite - 2 * Rand,
                                              maler_ ? &zeilen[i] : nullptr));
    const double hoehe = hoch * abstand + 2 * Rand;
    if (hoehe <= Hoehe() - kopfhoehe_) {
        Platz_Fuer(hoehe);
        Zeilen_Zeichnen(zeilen, 0, hoch);
        y_ += hoehe;
        return;
    }
    // Taller than a page below its head: as far as this page has room,
    // then on over the next, the head above each part.
    for (int ab = 0; ab < hoch;) {
        const int passt = static_cast<int>((Hoehe() - y_ - 2 * Rand) / abstand);
        if (passt < 1) {
            Neue_Seite();
            Tabellenkopf();
            continue;
        }
        const int bis = std::min(hoch, ab + passt);
        Zeilen_Zeichnen(zeilen, ab, bis);
        y_ += (bis - ab) * abstand + 2 * Rand;
        ab = bis;
    }
}

void Seitensatz::Zeilen_Zeichnen(const std::vector<QStringList>& zeilen, int ab, int bis)
{
    if (!maler_)
        return;
    const double abstand = abstand_;
    double x = 0;
    for (std::size_t i = 0; i < spalten_.size(); ++i) {
        const Spalte& spalte = spalten_[i];
        for (int z = ab; z < std::min(bis, static_cast<int>(zeilen[i].size())); ++z)
            maler_->drawText(QRectF(x + Rand, y_ + Rand + (z - ab) * abstand, spalte.breite - 2 * Rand, abstand),
                             Qt::TextSingleLine | (spalte.rechts ? Qt::AlignRight : Qt::AlignLeft), zeilen[i][z]);
        x += spalte.breite;
    }
    const double unten = y_ + (bis - ab) * abstand + 2 * Rand;
    maler_->setPen(QPen(Qt::lightGray, Punkt / 4));
    maler_->drawLine(QPointF(0, unten), QPointF(x, unten));
    maler_->setPen(QPen());
}

void Seitensatz::Tabelle_Ende()
{
    in_tabelle_ = false;
    kopfhoehe_ = 0;
    y_ += QFontMetricsF(schrift_).lineSpacing();
}

void Seitensatz::Beenden()
{
    Fuss();
    if (maler_)
        maler_->end();
}
