/*
 * Settles how the bytes of a CSV register are to be read before its rows are rated.
 * Csv_Vorbereiten has two paths: what can be read twice gets a full pass in Zweimal_Vorbereiten,
 * while a pipe or standard input gets a look at its start in Einmal_Vorbereiten. On both, the
 * field separator comes first, as records cannot be split without it, and the decimal convention
 * last, from the evidence in those records. UTF-16 is turned into UTF-8 in memory and takes the
 * first path, wherever it came from.
 */
#include "dateien/Lesen.h"

#include "dateien/Datei.h"
#include "dateien/Format.h"
#include "register/Abschnittsweise.h"
#include "register/Kodierung.h"

#include <QFileInfo>
#include <QStringDecoder>

#include <cerrno>

#include <algorithm>

Dezimalentscheidung Konvention_Entscheiden(const Leseauftrag& auftrag, char trenner, const Dezimalbelege* belege)
{
    // `belege` may be null, as when the look ahead in Einmal_Vorbereiten failed; the other grounds
    // then decide.
    return Dezimal_Entscheiden(auftrag.dezimal, trenner, belege, auftrag.anzeige.Fuer_Dateien());
}

Dezimalregel Regel(const Leseauftrag& auftrag, const Dezimalentscheidung& konvention)
{
    return {konvention.zeichen, auftrag.auf_punkt, auftrag.auf_komma};
}

namespace {

// Excel's "Unicode-Text": UTF-16 with its byte order mark.
bool Ist_Utf16(const QByteArray& anfang)
{
    // Fewer than two bytes match neither mark, so the empty `anfang` of an input read once counts
    // as not UTF-16 in Csv_Vorbereiten.
    return anfang.startsWith("\xFF\xFE") || anfang.startsWith("\xFE\xFF");
}

// UTF-16 as the UTF-8 the rules read.
QByteArray Utf16_Dekodiert(const QByteArray& utf16)
{
    // With the default flag the decoder drops the byte order mark, which would otherwise stick to
    // the first column's name.
    QStringDecoder dekodierer(utf16.startsWith("\xFF\xFE") ? QStringConverter::Utf16LE : QStringConverter::Utf16BE,
                              QStringConverter::Flag::Default);
    const QString text = dekodierer.decode(utf16);
    return text.toUtf8();
}

char Trenner(const Leseauftrag& auftrag, const QByteArray& anfang, bool utf16)
{
    if (auftrag.trenner)
        return *auftrag.trenner;
    // Asked before `trenner_erkennen`, so that a caller who wants no guessing still gets tabs for
    // UTF-16.
    if (utf16)
        return '\t';
    if (!auftrag.trenner_erkennen)
        return ';';
    return Trennzeichen_Erkennen({anfang.constData(), static_cast<std::size_t>(anfang.size())});
}

// The first pass over bytes that can be read twice.
Versuch<Csvvorbereitung> Zweimal_Vorbereiten(std::unique_ptr<Bereichsquelle> bytes, std::uint64_t groesse, bool utf16,
                                             const Leseauftrag& auftrag,
                                             const std::function<bool(double anteil)>& weiter)
{
    Csvvorbereitung vorbereitet;
    // At most 64 KiB serve to find the separator; a file of 300 bytes gets a buffer of 300.
    QByteArray anfang(static_cast<qsizetype>(std::min<std::uint64_t>(groesse, 1 << 16)), '\0');
    const std::unique_ptr<Quelle> vorne = bytes->Bereich(0, static_cast<std::uint64_t>(anfang.size()));
    const Versuch<std::size_t> gelesen = vorne->Lesen(anfang.data(), static_cast<std::size_t>(anfang.size()));
    if (!gelesen)
        return Fehlschlag{gelesen.Meldung()};
    // Cut to what was really read, or the zero bytes of the buffer would be searched for a
    // separator too.
    anfang.resize(static_cast<qsizetype>(*gelesen));
    vorbereitet.trenner = Trenner(auftrag, anfang, utf16);
    Versuch<Registervorlauf> vorlauf = Vorlauf_In_Haelften(
        *bytes, groesse, vorbereitet.trenner, Abschnittsgroesse,
        [&](std::uint64_t verbraucht) {
            return !weiter || weiter(groesse ? std::min(1.0, static_cast<double>(verbraucht) / groesse) : 0.0);
        },
        auftrag.spalten);
    if (!vorlauf)
        return Fehlschlag{vorlauf.Meldung()};
    // The evidence is used in place, so this has to stand before the move of `vorlauf`.
    vorbereitet.dezimal = Konvention_Entscheiden(auftrag, vorbereitet.trenner, &vorlauf->belege);
    vorbereitet.vorlauf = std::move(*vorlauf);
    vorbereitet.bytes = std::move(bytes);
    vorbereitet.groesse = groesse;
    return vorbereitet;
}

// A register read once tells its convention by its first records: those
// that end within the bytes read ahead.
Versuch<Csvvorbereitung> Einmal_Vorbereiten(QFile& datei, const Leseauftrag& auftrag)
{
    Csvvorbereitung vorbereitet;
    // Successful calls do not reset errno, so a value left by an earlier one could be taken for
    // this read's.
    errno = 0;
    vorbereitet.vorschau = datei.read(Vorschaugroesse);
    if (datei.error() != QFileDevice::NoError)
        return Fehlschlag{"Die Eingabe kann nicht vollständig gelesen werden: " + Geraetefehler(datei)};
    // Whether this is UTF-16 is not asked yet: Csv_Vorbereiten looks at the preview afterwards
    // and, if so, decides the separator anew.
    vorbereitet.trenner = Trenner(auftrag, vorbereitet.vorschau.left(1 << 16), false);
    // A preview shorter than asked for holds the whole input, so a last record without a line
    // break counts. A full one may break off inside a record and is cut after its last line break:
    // "ab;c\nde" would keep 5 bytes. Without a line break lastIndexOf gives -1, `ende` is 0 and
    // there is no evidence.
    const bool ganz = vorbereitet.vorschau.size() < Vorschaugroesse;
    const qsizetype ende = ganz ? vorbereitet.vorschau.size() : vorbereitet.vorschau.lastIndexOf('\n') + 1;
    Speicherquelle anfang({vorbereitet.vorschau.constData(), static_cast<std::size_t>(ende)});
    const Versuch<Registervorlauf> vorlauf =
        Vorlauf_Lesen(anfang, vorbereitet.trenner, Abschnittsgroesse, {}, auftrag.spalten);
    // Where the header will not do, the reading of the rows says why.
    vorbereitet.dezimal = Konvention_Entscheiden(auftrag, vorbereitet.trenner, vorlauf ? &vorlauf->belege : nullptr);
    return vorbereitet;
}

} // namespace

Versuch<Csvvorbereitung> Csv_Vorbereiten(QFile& datei, const Leseauftrag& auftrag,
                                         const std::function<bool(double anteil)>& weiter)
{
    const bool einmal = datei.isSequential() || auftrag.pfad.isEmpty();
    // UTF-16 is read whole, then read as the UTF-8 it stands for.
    const QByteArray anfang = einmal ? QByteArray() : datei.peek(2);
    if (Ist_Utf16(anfang)) {
        errno = 0;
        // peek consumed nothing, so the mark is still in front, where Utf16_Dekodiert needs it to
        // tell the byte order.
        const QByteArray alles = datei.readAll();
        if (datei.error() != QFileDevice::NoError)
            return Fehlschlag{"Die Eingabe kann nicht vollständig gelesen werden: " + Geraetefehler(datei)};
        auto text = std::make_unique<Textbereiche>(Utf16_Dekodiert(alles));
        // Taken in a statement of its own, because the call below moves `text` away.
        const std::uint64_t groesse = text->Groesse();
        return Zweimal_Vorbereiten(std::move(text), groesse, true, auftrag, weiter);
    }
    // Standard input is read once, whatever stands behind it.
    if (!einmal)
        return Zweimal_Vorbereiten(std::make_unique<Dateibereiche>(datei, auftrag.pfad),
                                   static_cast<std::uint64_t>(datei.size()), false, auftrag, weiter);
    Versuch<Csvvorbereitung> vorbereitet = Einmal_Vorbereiten(datei, auftrag);
    if (vorbereitet && Ist_Utf16(vorbereitet->vorschau)) {
        errno = 0;
        // A pipe cannot be rewound, so the bytes already taken go in front of the rest.
        const QByteArray alles = vorbereitet->vorschau + datei.readAll();
        if (datei.error() != QFileDevice::NoError)
            return Fehlschlag{"Die Eingabe kann nicht vollständig gelesen werden: " + Geraetefehler(datei)};
        auto text = std::make_unique<Textbereiche>(Utf16_Dekodiert(alles));
        const std::uint64_t groesse = text->Groesse();
        return Zweimal_Vorbereiten(std::move(text), groesse, true, auftrag, weiter);
    }
    return vorbereitet;
}

std::optional<std::vector<std::string>> Csv_Kopfzeile(QFile& datei, const Leseauftrag& auftrag)
{
    // The first record of a header fits in this much.
    constexpr qint64 Hoechstens = qint64{1} << 20;
    // Earlier reading may have left the position anywhere, and the header stands at the start.
    if (datei.isSequential() || !datei.seek(0))
        return std::nullopt;
    QByteArray anfang = datei.read(Hoechstens);
    // Remembered, because after decoding the bytes no longer show it and Trenner still has to
    // choose tabs.
    const bool utf16 = Ist_Utf16(anfang);
    if (utf16)
        anfang = Utf16_Dekodiert(anfang);
    Speicherquelle quelle({anfang.constData(), static_cast<std::size_t>(anfang.size())});
    Csv_Leser leser(quelle, Trenner(auftrag, anfang.left(1 << 16), utf16));
    Csv_Datensatz satz;
    const Versuch<bool> gelesen = leser.Lesen(satz);
    if (!gelesen || !*gelesen)
        return std::nullopt;
    std::vector<std::string> kopf;
    // The fields are views, so the names are copied out before the record and its bytes go.
    for (const std::string_view feld : satz.felder)
        kopf.push_back(Als_Utf8(feld));
    return kopf;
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
    // Handed over by value, since workbook and file are closed on return.
    return (*mappe)->Blaetter();
}
