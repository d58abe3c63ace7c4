#include "dateien/Lesen.h"

#include "dateien/Format.h"
#include "dateien/Kopfbefund.h"

#include <QFileInfo>
#include <QStringDecoder>

#include <algorithm>

Abschnittsplan Abschnitte_Planen(unsigned kerne, std::uint64_t speicher)
{
    Abschnittsplan plan;
    plan.threads = std::max(1U, kerne);
    // A section in work or waiting takes its bytes read and about 2.5 times
    // as many written: the sections begun ahead of the one taken, those in
    // work among them, take half the memory given, the other half is left
    // for what the memory of sections done does not serve. Each thread has
    // one in work, and one more waits.
    plan.voraus = speicher / 7;
    plan.groesse =
        std::clamp<std::uint64_t>(plan.voraus / (plan.threads + 1), std::uint64_t{64} << 10, Abschnittsgroesse);
    return plan;
}

Dezimalentscheidung Konvention_Entscheiden(const Leseauftrag& auftrag, char trenner, const Dezimalbelege* belege)
{
    return Dezimal_Entscheiden(auftrag.gewaehlte_konvention, trenner, belege, auftrag.anzeige.Fuer_Dateien());
}

Dezimalregel Regel(const Leseauftrag& auftrag, const Dezimalentscheidung& konvention)
{
    return {konvention.zeichen, auftrag.umschalthinweis};
}

bool Ist_Utf16(std::string_view anfang)
{
    return anfang.starts_with("\xFF\xFE") || anfang.starts_with("\xFE\xFF");
}

std::string Utf16_Als_Utf8(std::string_view utf16)
{
    QStringDecoder dekodierer(utf16.starts_with("\xFF\xFE") ? QStringConverter::Utf16LE : QStringConverter::Utf16BE,
                              QStringConverter::Flag::Default);
    const QString text = dekodierer.decode(QByteArrayView(utf16.data(), static_cast<qsizetype>(utf16.size())));
    return text.toStdString();
}

namespace {

char Trenner(const Leseauftrag& auftrag, std::string_view anfang, bool utf16)
{
    if (auftrag.trenner)
        return *auftrag.trenner;
    // Not guessed, Excel's Unicode-Text has tabs, as Excel writes it.
    if (!auftrag.trenner_erkennen)
        return utf16 ? '\t' : ';';
    return Trennzeichen_Erkennen(anfang);
}

// The header at the start of a register's first bytes (all of them where
// `ganz`): true where it ends within them and will do, false where it runs
// on past them. Where it will not do, the message says what was seen of it;
// where it lacks a column, `befund` has its names, unless the bytes look
// like UTF-16 without its byte order mark, which hold no names to choose
// from.
Versuch<bool> Kopf_Pruefen(std::string_view anfang, bool ganz, bool utf16, const Leseauftrag& auftrag,
                           Lesebefund& befund)
{
    Speicherquelle quelle(anfang);
    Csv_Leser leser(quelle, befund.trenner);
    const Versuch<std::vector<std::string>> namen = Kopffelder_Lesen(leser);
    if (!ganz && leser.Verbraucht() >= anfang.size())
        return false;
    if (!namen)
        return namen.Grund();
    const Versuch<Registerkopf> kopf =
        Kopf_Erkennen(std::vector<std::string_view>(namen->begin(), namen->end()), auftrag.spalten);
    if (kopf)
        return true;
    if (kopf.Art() == Fehlerart::Fehlende_Spalte && (utf16 || !Wie_Utf16_Ohne_Bom(anfang)))
        befund.kopfzeile = *namen;
    std::string meldung = kopf.Meldung();
    if (const std::string gesehen = Kopfbefund(anfang, utf16, befund.trenner, auftrag.trenner_option); !gesehen.empty())
        meldung += (meldung.ends_with('.') ? " " : ". ") + gesehen;
    return Fehlschlag{kopf.Art(), meldung};
}

// The parts a first pass over `groesse` bytes is read in side by side: as
// many as threads, where the bytes give each a few sections.
unsigned Teile(std::uint64_t groesse, const Abschnittsplan& plan)
{
    return static_cast<unsigned>(std::clamp<std::uint64_t>(groesse / (4 * plan.groesse), 1, plan.threads));
}

// What the first pass tells of the register: its header, its convention.
void Befinden(const Registervorlauf& vorlauf, const Leseauftrag& auftrag, Lesebefund& befund)
{
    befund.kopf = vorlauf.kopf;
    befund.konvention = Konvention_Entscheiden(auftrag, befund.trenner, &vorlauf.belege);
    befund.regel = Regel(auftrag, befund.konvention);
}

} // namespace

Versuch<Csvvorbereitung> Bereiche_Vorbereiten(std::unique_ptr<Bereichsquelle> bytes, std::uint64_t groesse, bool utf16,
                                              const Leseauftrag& auftrag, Lesebefund& befund,
                                              const std::function<bool(double anteil)>& weiter)
{
    // A header that will not do is told from the first bytes, with what was
    // seen of it; one longer than they are, by the pass itself.
    std::string anfang(static_cast<std::size_t>(std::min<std::uint64_t>(groesse, 1 << 20)), '\0');
    const std::unique_ptr<Quelle> vorne = bytes->Bereich(0, anfang.size());
    const Versuch<std::size_t> gelesen = vorne->Lesen(anfang.data(), anfang.size());
    if (!gelesen)
        return gelesen.Grund();
    anfang.resize(*gelesen);
    befund.trenner = Trenner(auftrag, anfang, utf16);
    if (const Versuch<bool> kopf = Kopf_Pruefen(anfang, anfang.size() == groesse, utf16, auftrag, befund); !kopf)
        return kopf.Grund();
    Versuch<Registervorlauf> vorlauf = Vorlauf_In_Teilen(
        *bytes, groesse, befund.trenner, Teile(groesse, auftrag.plan), auftrag.plan.groesse,
        [&](std::uint64_t verbraucht) {
            return !weiter || weiter(groesse ? std::min(1.0, static_cast<double>(verbraucht) / groesse) : 0.0);
        },
        auftrag.spalten);
    if (!vorlauf)
        return vorlauf.Grund();
    Befinden(*vorlauf, auftrag, befund);
    befund.zeilen = vorlauf->datensaetze;
    befund.bytes = groesse - vorlauf->abschnitte.front().anfang;
    return Csvvorbereitung{std::move(bytes), std::move(*vorlauf), {}, 0, 0};
}

Versuch<Csvvorbereitung> Vorschau_Vorbereiten(std::string vorschau, const Leseauftrag& auftrag, Lesebefund& befund)
{
    befund.trenner = Trenner(auftrag, std::string_view(vorschau).substr(0, 1 << 16), false);
    // Only the records that end within the bytes read ahead tell.
    const bool ganz = vorschau.size() < Vorschaugroesse;
    const std::size_t zeilenende = vorschau.find_last_of("\n\r");
    const std::string_view zeilen(vorschau.data(), ganz                              ? vorschau.size()
                                                   : zeilenende == std::string::npos ? 0
                                                                                     : zeilenende + 1);
    const Versuch<bool> kopf = Kopf_Pruefen(zeilen, ganz, false, auftrag, befund);
    if (!kopf)
        return kopf.Grund();
    if (!*kopf)
        return Fehlschlag{Fehlerart::Kein_Kopf,
                          "Die Eingabe hat in ihren ersten " + std::to_string(Vorschaugroesse >> 20) +
                              " MiB keine ganze Kopfzeile; ein Verzeichnis beginnt mit der Zeile seiner Spaltennamen"};
    Textbereiche anfang(zeilen);
    Versuch<Registervorlauf> vorlauf =
        Vorlauf_In_Teilen(anfang, zeilen.size(), befund.trenner, Teile(zeilen.size(), auftrag.plan), Abschnittsgroesse,
                          {}, auftrag.spalten);
    if (!vorlauf)
        return vorlauf.Grund();
    Befinden(*vorlauf, auftrag, befund);
    const Abschnitt daten = vorlauf->abschnitte.front();
    return Csvvorbereitung{nullptr, std::move(*vorlauf), std::move(vorschau), static_cast<std::size_t>(daten.anfang),
                           daten.zeile};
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
        return Fehlschlag{Fehlerart::Keine_Mappe,
                          "„" + QFileInfo(pfad).fileName().toStdString() + "“ ist keine Excel-Arbeitsmappe"};
    const Versuch<std::unique_ptr<Arbeitsmappe>> mappe = Arbeitsmappe::Blaetter_Oeffnen(**datei);
    if (!mappe)
        return mappe.Grund();
    return (*mappe)->Blaetter();
}
