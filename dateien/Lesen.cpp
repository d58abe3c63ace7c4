#include "dateien/Lesen.h"

#include "dateien/Abschnittsweise.h"
#include "dateien/Datei.h"
#include "dateien/Format.h"
#include "dateien/Kopfbefund.h"
#include "register/Formeln.h"
#include "register/Kodierung.h"

#include <QFileInfo>
#include <QStringDecoder>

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

// Excel's "Unicode-Text": UTF-16 with its byte order mark.
bool Ist_Utf16(const QByteArray& anfang)
{
    return anfang.startsWith("\xFF\xFE") || anfang.startsWith("\xFE\xFF");
}

// UTF-16 as the UTF-8 the rules read.
QByteArray Utf16_Dekodiert(const QByteArray& utf16)
{
    QStringDecoder dekodierer(utf16.startsWith("\xFF\xFE") ? QStringConverter::Utf16LE : QStringConverter::Utf16BE,
                              QStringConverter::Flag::Default);
    const QString text = dekodierer.decode(utf16);
    return text.toUtf8();
}

char Trenner(const Leseauftrag& auftrag, const QByteArray& anfang, bool utf16)
{
    if (auftrag.trenner)
        return *auftrag.trenner;
    // Not guessed, Excel's Unicode-Text has tabs, as Excel writes it.
    if (!auftrag.trenner_erkennen)
        return utf16 ? '\t' : ';';
    return Trennzeichen_Erkennen({anfang.constData(), static_cast<std::size_t>(anfang.size())});
}

// Up to `hoechstens` bytes from where the file stands; all of them where it
// is negative.
Versuch<QByteArray> Bytes_Lesen(QFile& datei, qint64 hoechstens)
{
    errno = 0;
    QByteArray bytes = hoechstens < 0 ? datei.readAll() : datei.read(hoechstens);
    if (datei.error() != QFileDevice::NoError)
        return Fehlschlag{Fehlerart::Lesen,
                          "Die Eingabe kann nicht vollständig gelesen werden: " + Geraetefehler(datei)};
    return bytes;
}

// The header at the start of a register's first bytes (all of them where
// `ganz`): true where it ends within them and will do, false where it runs
// on past them. Where it will not do, the message says what was seen of it.
Versuch<bool> Kopf_Pruefen(std::string_view anfang, bool ganz, bool utf16, char trenner, const Leseauftrag& auftrag)
{
    Speicherquelle quelle(anfang);
    Csv_Leser leser(quelle, trenner);
    const Versuch<Registerkopf> kopf = Vorlaufkopf_Lesen(leser, auftrag.spalten);
    if (!ganz && leser.Verbraucht() >= anfang.size())
        return false;
    if (kopf)
        return true;
    std::string meldung = kopf.Meldung();
    if (const std::string befund =
            Kopfbefund(anfang, utf16, trenner, auftrag.trenner_erkennen ? std::string_view() : "--trennzeichen");
        !befund.empty())
        meldung += (meldung.ends_with('.') ? " " : ". ") + befund;
    return Fehlschlag{kopf.Art(), meldung};
}

// The first pass over bytes that can be read twice.
Versuch<Csvvorbereitung> Zweimal_Vorbereiten(std::unique_ptr<Bereichsquelle> bytes, std::uint64_t groesse, bool utf16,
                                             const Leseauftrag& auftrag,
                                             const std::function<bool(double anteil)>& weiter)
{
    Csvvorbereitung vorbereitet;
    QByteArray anfang(static_cast<qsizetype>(std::min<std::uint64_t>(groesse, 1 << 16)), '\0');
    const std::unique_ptr<Quelle> vorne = bytes->Bereich(0, static_cast<std::uint64_t>(anfang.size()));
    const Versuch<std::size_t> gelesen = vorne->Lesen(anfang.data(), static_cast<std::size_t>(anfang.size()));
    if (!gelesen)
        return gelesen.Grund();
    anfang.resize(static_cast<qsizetype>(*gelesen));
    vorbereitet.trenner = Trenner(auftrag, anfang, utf16);
    // A header that will not do is told from its first bytes, with what was
    // seen of it; one longer than they are, by the pass itself.
    if (const Versuch<bool> kopf =
            Kopf_Pruefen({anfang.constData(), static_cast<std::size_t>(anfang.size())},
                         static_cast<std::uint64_t>(anfang.size()) == groesse, utf16, vorbereitet.trenner, auftrag);
        !kopf)
        return kopf.Grund();
    Versuch<Registervorlauf> vorlauf = Vorlauf_In_Haelften(
        *bytes, groesse, vorbereitet.trenner, auftrag.plan.groesse,
        [&](std::uint64_t verbraucht) {
            return !weiter || weiter(groesse ? std::min(1.0, static_cast<double>(verbraucht) / groesse) : 0.0);
        },
        auftrag.spalten);
    if (!vorlauf)
        return vorlauf.Grund();
    vorbereitet.dezimal = Konvention_Entscheiden(auftrag, vorbereitet.trenner, &vorlauf->belege);
    vorbereitet.vorlauf = std::move(*vorlauf);
    vorbereitet.bytes = std::move(bytes);
    vorbereitet.groesse = groesse;
    return vorbereitet;
}

Versuch<Csvvorbereitung> Utf16_Vorbereiten(const QByteArray& utf16, const Leseauftrag& auftrag,
                                           const std::function<bool(double anteil)>& weiter)
{
    auto text = std::make_unique<Textbereiche>(Utf16_Dekodiert(utf16));
    const std::uint64_t groesse = text->Groesse();
    return Zweimal_Vorbereiten(std::move(text), groesse, true, auftrag, weiter);
}

// A register read once tells its convention by its first records: those
// that end within the bytes read ahead, where its header has to end.
Versuch<Csvvorbereitung> Einmal_Vorbereiten(QByteArray vorschau, const Leseauftrag& auftrag)
{
    Csvvorbereitung vorbereitet;
    vorbereitet.vorschau = std::move(vorschau);
    const QByteArray& bytes = vorbereitet.vorschau;
    vorbereitet.trenner = Trenner(auftrag, bytes.left(1 << 16), false);
    const bool ganz = bytes.size() < Vorschaugroesse;
    const auto zeilenende = std::find_if(bytes.rbegin(), bytes.rend(), [](char c) { return c == '\n' || c == '\r'; });
    const qsizetype ende = ganz ? bytes.size() : bytes.rend() - zeilenende;
    const std::string_view zeilen(bytes.constData(), static_cast<std::size_t>(ende));
    const Versuch<bool> kopf = Kopf_Pruefen(zeilen, ganz, false, vorbereitet.trenner, auftrag);
    if (!kopf)
        return kopf.Grund();
    if (!*kopf)
        return Fehlschlag{Fehlerart::Kein_Kopf,
                          "Die Eingabe hat in ihren ersten " + std::to_string(Vorschaugroesse >> 20) +
                              " MiB keine ganze Kopfzeile; ein Verzeichnis beginnt mit der Zeile seiner Spaltennamen"};
    Speicherquelle anfang(zeilen);
    const Versuch<Registervorlauf> vorlauf =
        Vorlauf_Lesen(anfang, vorbereitet.trenner, auftrag.plan.groesse, {}, auftrag.spalten);
    vorbereitet.dezimal = Konvention_Entscheiden(auftrag, vorbereitet.trenner, vorlauf ? &vorlauf->belege : nullptr);
    return vorbereitet;
}

} // namespace

Versuch<Csvvorbereitung> Csv_Vorbereiten(QFile& datei, const Leseauftrag& auftrag,
                                         const std::function<bool(double anteil)>& weiter)
{
    // Standard input is read once, whatever stands behind it.
    const bool einmal = datei.isSequential() || auftrag.pfad.isEmpty();
    if (!einmal && !Ist_Utf16(datei.peek(2)))
        return Zweimal_Vorbereiten(std::make_unique<Dateibereiche>(datei, auftrag.pfad),
                                   static_cast<std::uint64_t>(datei.size()), false, auftrag, weiter);
    // UTF-16 is read whole, then read as the UTF-8 it stands for.
    const Versuch<QByteArray> anfang = Bytes_Lesen(datei, einmal ? Vorschaugroesse : -1);
    if (!anfang)
        return anfang.Grund();
    if (!Ist_Utf16(*anfang))
        return Einmal_Vorbereiten(*anfang, auftrag);
    const Versuch<QByteArray> rest = einmal ? Bytes_Lesen(datei, -1) : QByteArray();
    if (!rest)
        return rest.Grund();
    return Utf16_Vorbereiten(*anfang + *rest, auftrag, weiter);
}

std::optional<std::vector<std::string>> Csv_Kopfzeile(QFile& datei, const Leseauftrag& auftrag)
{
    // The first record of a header fits in this much.
    constexpr qint64 Hoechstens = qint64{1} << 20;
    if (datei.isSequential() || !datei.seek(0))
        return std::nullopt;
    QByteArray anfang = datei.read(Hoechstens);
    const bool utf16 = Ist_Utf16(anfang);
    // Read as UTF-8 or Windows-1252, UTF-16 without its mark gives no names.
    if (!utf16 && Wie_Utf16_Ohne_Bom({anfang.constData(), static_cast<std::size_t>(anfang.size())}))
        return std::nullopt;
    if (utf16)
        anfang = Utf16_Dekodiert(anfang);
    Speicherquelle quelle({anfang.constData(), static_cast<std::size_t>(anfang.size())});
    Csv_Leser leser(quelle, Trenner(auftrag, anfang.left(1 << 16), utf16));
    Csv_Datensatz satz;
    const Versuch<bool> gelesen = leser.Lesen(satz);
    if (!gelesen || !*gelesen)
        return std::nullopt;
    std::vector<std::string> kopf;
    for (const std::string_view feld : satz.felder)
        kopf.push_back(Als_Utf8(Formelschutz_Entfernen(feld)));
    return kopf;
}

Versuch<QList<Blattinfo>> Blaetter(const QString& pfad)
{
    Versuch<std::unique_ptr<QFile>> datei = Zum_Lesen_Oeffnen(pfad, Dateiart::Datei);
    if (!datei)
        return datei.Grund();
    const Versuch<Dateiformat> format = Format_Erkennen(**datei, pfad);
    if (!format)
        return format.Grund();
    if (*format != Dateiformat::Arbeitsmappe)
        return Fehlschlag{Fehlerart::Format,
                          "„" + QFileInfo(pfad).fileName().toStdString() + "“ ist keine Excel-Arbeitsmappe"};
    const Versuch<std::unique_ptr<Arbeitsmappe>> mappe = Arbeitsmappe::Blaetter_Oeffnen(**datei);
    if (!mappe)
        return mappe.Grund();
    return (*mappe)->Blaetter();
}
