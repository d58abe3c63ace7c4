#include "dateien/Lesen.h"

#include "dateien/Datei.h"
#include "dateien/Format.h"
#include "register/Abschnittsweise.h"

#include <QFileInfo>

#include <cerrno>

#include <algorithm>

Dezimalentscheidung Konvention_Entscheiden(const Leseauftrag& auftrag, char trenner, const Dezimalbelege* belege)
{
    return Dezimal_Entscheiden(auftrag.dezimal, trenner, belege, auftrag.anzeige.Fuer_Dateien());
}

Dezimalregel Regel(const Leseauftrag& auftrag, const Dezimalentscheidung& konvention)
{
    return {konvention.zeichen, auftrag.auf_punkt, auftrag.auf_komma};
}

namespace {

// A register read once tells its convention by its first records: those
// that end within the bytes read ahead.
Versuch<Csvvorbereitung> Einmal_Vorbereiten(QFile& datei, const Leseauftrag& auftrag)
{
    Csvvorbereitung vorbereitet;
    vorbereitet.trenner = auftrag.trenner.value_or(';');
    errno = 0;
    vorbereitet.vorschau = datei.read(Vorschaugroesse);
    if (datei.error() != QFileDevice::NoError)
        return Fehlschlag{"Die Eingabe kann nicht vollständig gelesen werden: " + Geraetefehler(datei)};
    const bool ganz = vorbereitet.vorschau.size() < Vorschaugroesse;
    const qsizetype ende = ganz ? vorbereitet.vorschau.size() : vorbereitet.vorschau.lastIndexOf('\n') + 1;
    Speicherquelle anfang({vorbereitet.vorschau.constData(), static_cast<std::size_t>(ende)});
    const Versuch<Registervorlauf> vorlauf = Vorlauf_Lesen(anfang, vorbereitet.trenner);
    // Where the header will not do, the reading of the rows says why.
    vorbereitet.dezimal = Konvention_Entscheiden(auftrag, vorbereitet.trenner, vorlauf ? &vorlauf->belege : nullptr);
    return vorbereitet;
}

} // namespace

Versuch<Csvvorbereitung> Csv_Vorbereiten(QFile& datei, const Leseauftrag& auftrag,
                                         const std::function<bool(double anteil)>& weiter)
{
    Csvvorbereitung vorbereitet;
    // Standard input is read once, whatever stands behind it.
    if (datei.isSequential() || auftrag.pfad.isEmpty())
        return Einmal_Vorbereiten(datei, auftrag);
    if (auftrag.trenner) {
        vorbereitet.trenner = *auftrag.trenner;
    } else {
        const QByteArray anfang = datei.peek(1 << 16);
        vorbereitet.trenner = Trennzeichen_Erkennen({anfang.constData(), static_cast<std::size_t>(anfang.size())});
    }
    const auto groesse = static_cast<std::uint64_t>(datei.size());
    Dateibereiche bereiche(datei);
    Versuch<Registervorlauf> vorlauf =
        Vorlauf_In_Haelften(bereiche, groesse, vorbereitet.trenner, Abschnittsgroesse, [&](std::uint64_t verbraucht) {
            return !weiter || weiter(groesse ? std::min(1.0, static_cast<double>(verbraucht) / groesse) : 0.0);
        });
    if (!vorlauf)
        return Fehlschlag{vorlauf.Meldung()};
    vorbereitet.dezimal = Konvention_Entscheiden(auftrag, vorbereitet.trenner, &vorlauf->belege);
    vorbereitet.vorlauf = std::move(*vorlauf);
    return vorbereitet;
}

Versuch<QList<Blattinfo>> Blaetter(const QString& pfad)
{
    Versuch<std::unique_ptr<QFile>> datei = Zum_Lesen_Oeffnen(pfad, Dateiart::Datei);
    if (!datei)
        return Fehlschlag{datei.Meldung()};
    const Versuch<Dateiformat> format = Format_Erkennen(**datei, pfad);
    if (!format)
        return Fehlschlag{format.Meldung()};
    if (*format != Dateiformat::Arbeitsmappe)
        return Fehlschlag{"„" + QFileInfo(pfad).fileName().toStdString() + "“ ist keine Excel-Arbeitsmappe"};
    const Versuch<std::unique_ptr<Arbeitsmappe>> mappe = Arbeitsmappe::Blaetter_Oeffnen(**datei);
    if (!mappe)
        return Fehlschlag{mappe.Meldung()};
    return (*mappe)->Blaetter();
}
