#include "verzeichnis/Bericht.h"

#include "evaluation/Zahlformat.h"
#include "regional/Kerntext.h"
#include "verzeichnis/Zeilenbericht.h"

#include <QAbstractTextDocumentLayout>
#include <QDateTime>
#include <QFileInfo>
#include <QPainter>
#include <QPdfWriter>
#include <QPrintDialog>
#include <QPrinter>
#include <QSaveFile>
#include <QTextDocument>

#include <cmath>

namespace Bericht {

namespace {

constexpr double Rand_mm = 15.0;

QString Html(std::string_view text)
{
    return Als_QString(text).toHtmlEscaped();
}

QString Zahl(double wert, int stellen, Dezimalzeichen dezimal)
{
    return std::isnan(wert) ? QString() : Als_QString(Format_Fest(wert, stellen, dezimal));
}

} // namespace

QString Kopf(const QString& titel, const QString& datei)
{
    return "<h2>" + titel.toHtmlEscaped() + "</h2><p>Gefahrstoffverzeichnis: <b>" + datei.toHtmlEscaped() +
           "</b><br>Erstellt am " + QDateTime::currentDateTime().toString("dd.MM.yyyy 'um' HH:mm 'Uhr'") +
           " mit QBW-Verzeichnis " QBW_VERSION
           "<br>Verfahren: QBW-Wert von 0 bis 100 aus MAK-Wert, "
           "EU-Kanzerogenität, Wassergefährdungsklasse und den R-Sätzen nach Richtlinie 67/548/EWG, bewertet mit "
           "dem eingebauten Katalog von 130 R-Sätzen</p>";
}

QString Verzeichnis(const Registertabelle& tabelle, const QString& datei, const std::vector<std::size_t>& reihenfolge,
                    const std::vector<std::size_t>& ausgewaehlt, Dezimalzeichen dezimal)
{
    const Spalten& s = tabelle.Spaltenzuordnung();
    QString html = Kopf("Bericht: Bewertung des Gefahrstoffverzeichnisses", datei);
    html +=
        QString("<h3>Rangliste</h3><p>%1 Stoffe, wie angezeigt sortiert und gefiltert.</p>").arg(reihenfolge.size());
    html += "<table width=\"100%\" border=\"1\" cellspacing=\"0\" cellpadding=\"2\"><thead><tr>";
    // Shares of the page's width: the name and the phrases need the most.
    const std::pair<QString, int> koepfe[] = {{Als_QString(tabelle.Kopf()[0]), 25},
                                              {Als_QString(tabelle.Kopf()[s.mak]), 7},
                                              {Als_QString(tabelle.Kopf()[s.eu]), 5},
                                              {Als_QString(tabelle.Kopf()[s.wgk]), 5},
                                              {Als_QString(tabelle.Kopf()[s.r_saetze]), 19},
                                              {"MAK-Norm", 6},
                                              {"WGK-Norm", 6},
                                              {"R-Norm", 6},
                                              {"QBW", 8},
                                              {"Fehler", 13}};
    for (const auto& [kopf, anteil] : koepfe)
        html += QString("<th width=\"%1%\">").arg(anteil) + kopf.toHtmlEscaped() + "</th>";
    html += "</tr></thead>";
    for (const std::size_t z : reihenfolge) {
        html += "<tr>";
        for (const std::size_t spalte : {std::size_t{0}, s.mak, s.eu, s.wgk, s.r_saetze})
            html += "<td>" + Html(tabelle.Feld(z, spalte)) + "</td>";
        for (const Ergebnisfeld feld : {Ergebnisfeld::Norm_MAK, Ergebnisfeld::Norm_WGK, Ergebnisfeld::Norm_R})
            html += "<td align=\"right\">" + Zahl(tabelle.Werte(feld)[z], 2, dezimal) + "</td>";
        html += "<td align=\"right\"><b>" + Zahl(tabelle.Werte(Ergebnisfeld::QBW)[z], 4, dezimal) + "</b></td>";
        html += "<td>" + Html(tabelle.Fehler(z)) + "</td></tr>";
    }
    html += "</table>";
    if (!ausgewaehlt.empty())
        html += "<h3>Ausgewählte Stoffe</h3>";
    for (const std::size_t z : ausgewaehlt)
        html += "<hr>" + Zeilenbericht(tabelle, z, dezimal);
    return html;
}

void Seiten(const QString& html, QPagedPaintDevice& geraet, const QString& datei)
{
    geraet.setPageLayout(QPageLayout(QPageSize(QPageSize::A4), QPageLayout::Portrait,
                                     QMarginsF(Rand_mm, Rand_mm, Rand_mm, Rand_mm), QPageLayout::Millimeter));
    QPainter maler(&geraet);
    QFont schrift("Liberation Sans");
    schrift.setPointSizeF(8);
    maler.setFont(schrift);
    const QRect flaeche = geraet.pageLayout().paintRectPixels(geraet.logicalDpiX());
    const int fuss = maler.fontMetrics().height() * 2;

    QTextDocument dokument;
    dokument.documentLayout()->setPaintDevice(&geraet);
    dokument.setDefaultFont(schrift);
    dokument.setHtml(html);
    dokument.setPageSize(QSizeF(flaeche.width(), flaeche.height() - fuss));
    const int seiten = dokument.pageCount();
    const double hoehe = dokument.pageSize().height();
    for (int seite = 0; seite < seiten; ++seite) {
        if (seite > 0)
            geraet.newPage();
        maler.save();
        maler.translate(0, -seite * hoehe);
        dokument.drawContents(&maler, QRectF(0, seite * hoehe, flaeche.width(), hoehe));
        maler.restore();
        const QRect unten(0, flaeche.height() - fuss, flaeche.width(), fuss);
        maler.drawText(unten, Qt::AlignLeft | Qt::AlignBottom, datei);
        maler.drawText(unten, Qt::AlignRight | Qt::AlignBottom, QString("Seite %1 von %2").arg(seite + 1).arg(seiten));
    }
}

Versuch<void> Als_Pdf(const QString& html, const QString& pfad, const QString& datei)
{
    QSaveFile ziel(pfad);
    const auto fehler = [&pfad] {
        return Fehlschlag{"Die Datei „" + QFileInfo(pfad).fileName().toStdString() +
                          "“ konnte nicht gespeichert werden."};
    };
    if (!ziel.open(QIODevice::WriteOnly))
        return fehler();
    {
        QPdfWriter pdf(&ziel);
        pdf.setResolution(300);
        pdf.setTitle("QBW-Bericht: " + datei);
        pdf.setCreator("QBW-Verzeichnis " QBW_VERSION);
        Seiten(html, pdf, datei);
    }
    if (!ziel.commit())
        return fehler();
    return {};
}

void Drucken(const QString& html, const QString& datei, QWidget* eltern)
{
    QPrinter drucker(QPrinter::HighResolution);
    drucker.setDocName("QBW-Bericht: " + datei);
    QPrintDialog dialog(&drucker, eltern);
    dialog.setWindowTitle("Bericht drucken");
    if (dialog.exec() == QDialog::Accepted)
        Seiten(html, drucker, datei);
}

} // namespace Bericht
