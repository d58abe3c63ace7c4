/*
 * Streams a CSV register into a workbook with one sheet. Bewertet_Als_Xlsx samples up to 200 rows
 * for the column widths, then hands a Mappe, the wrapper around the libxlsxwriter workbook, the
 * widths, the header and the rows in that order. Sampled rows go first, later ones straight from
 * the reader. Schliessen writes the file, so success is known only once it returns.
 */
#include "dateien/XlsxSchreiber.h"

#include "evaluation/Zahlformat.h"
#include "regional/Systemfehler.h"
#include "register/Register.h"

#include <xlsxwriter.h>

#include <algorithm>
#include <cerrno>
#include <vector>

namespace {

// Excel takes at most 32767 characters a cell.
std::string Fuer_Excel(std::string_view text)
{
    // Counts the bytes that begin a UTF-8 character; continuation bytes have the form 10xxxxxx.
    // The cut falls just before character 32768 begins, so no character is split.
    constexpr std::size_t Max_Zeichen = 32767;
    std::size_t zeichen = 0;
    for (std::size_t i = 0; i < text.size(); ++i)
        if ((static_cast<unsigned char>(text[i]) & 0xC0) != 0x80 && ++zeichen > Max_Zeichen)
            return std::string(text.substr(0, i));
    return std::string(text);
}

std::size_t Zeichen(std::string_view text)
{
    return static_cast<std::size_t>(
        std::count_if(text.begin(), text.end(), [](char c) { return (static_cast<unsigned char>(c) & 0xC0) != 0x80; }));
}

using Zeile = std::vector<std::string>;

class Mappe {
public:
    Mappe(const std::string& ziel, bool gross)
    {
        lxw_workbook_options optionen{};
        // In this mode libxlsxwriter flushes a row once a later one is begun, so cells must arrive
        // row by row from the top; zeile_ only grows.
        optionen.constant_memory = LXW_TRUE;
        optionen.use_zip64 = gross ? LXW_TRUE : LXW_FALSE;
        mappe_ = workbook_new_opt(ziel.c_str(), &optionen);
        if (!mappe_)
            return;
        blatt_ = workbook_add_worksheet(mappe_, "Verzeichnis");
        kopf_ = workbook_add_format(mappe_);
        format_set_bold(kopf_);
        zwei_ = workbook_add_format(mappe_);
        format_set_num_format(zwei_, "0.00");
        vier_ = workbook_add_format(mappe_);
        format_set_num_format(vier_, "0.0000");
    }
    // Covers the paths that return before Schliessen: workbook_close frees the workbook, but also
    // assembles the file, so one may exist although an error was returned.
    ~Mappe()
    {
        if (mappe_)
            workbook_close(mappe_);
    }
    bool Offen() const { return mappe_ != nullptr; }

    void Spaltenbreiten(const std::vector<double>& breiten)
    {
        for (std::size_t s = 0; s < breiten.size(); ++s)
            worksheet_set_column(blatt_, static_cast<lxw_col_t>(s), static_cast<lxw_col_t>(s), breiten[s], nullptr);
        worksheet_freeze_panes(blatt_, 1, 0);
    }

    void Kopf(const Zeile& namen)
    {
        for (std::size_t s = 0; s < namen.size(); ++s)
            worksheet_write_string(blatt_, 0, static_cast<lxw_col_t>(s), Fuer_Excel(namen[s]).c_str(), kopf_);
        spalten_ = namen.size();
    }

    // The register's own fields, then the results: the last `ergebnisse`
    // fields of the row, as qbw bewerten writes them.
    void Zeile_Schreiben(const Zeile& felder, std::size_t ergebnisse, char dezimal)
    {
        ++zeile_;
        // The min keeps the unsigned subtraction from wrapping on a row shorter than the results.
        // With 20 fields and 8 results, eigene is 12 and fields 15 to 18 are tried as numbers.
        const std::size_t eigene = felder.size() - std::min(felder.size(), ergebnisse);
        for (std::size_t s = 0; s < felder.size(); ++s) {
            if (felder[s].empty())
                continue;
            const auto spalte = static_cast<lxw_col_t>(s);
            const std::size_t ergebnis = s - eigene; // MAK-Norm, WGK-Norm, R-Norm and QBW are numbers
            // Left of eigene the difference has wrapped, so s is tested first. A field that
            // Lies_Zahl cannot read is written as text.
            if (s >= eigene && ergebnis >= 3 && ergebnis <= 6) {
                if (const auto zahl = Lies_Zahl(felder[s], dezimal)) {
                    worksheet_write_number(blatt_, zeile_, spalte, *zahl, ergebnis == 6 ? vier_ : zwei_);
                    continue;
                }
            }
            worksheet_write_string(blatt_, zeile_, spalte, Fuer_Excel(felder[s]).c_str(), nullptr);
        }
        spalten_ = std::max(spalten_, felder.size());
    }

    bool Schliessen()
    {
        if (spalten_ > 0)
            worksheet_autofilter(blatt_, 0, 0, zeile_, static_cast<lxw_col_t>(spalten_ - 1));
        const lxw_error fehler = workbook_close(mappe_);
        // workbook_close frees the workbook even when it fails; the null keeps the destructor from
        // closing it twice.
        mappe_ = nullptr;
        return fehler == LXW_NO_ERROR;
    }
    lxw_row_t Zeilen() const { return zeile_; }

private:
    lxw_workbook* mappe_ = nullptr;
    lxw_worksheet* blatt_ = nullptr;
    lxw_format* kopf_ = nullptr;
    lxw_format* zwei_ = nullptr;
    lxw_format* vier_ = nullptr;
    lxw_row_t zeile_ = 0;
    std::size_t spalten_ = 0;
};

std::string Systemmeldung(int fehlernummer)
{
    return fehlernummer ? Systemfehler(fehlernummer) : "Schreibfehler";
}

} // namespace

std::optional<std::string> Bewertet_Als_Xlsx(Quelle& csv, const std::string& ziel, char trenner, char dezimal)
{
    CsvLeser leser(csv, trenner);
    CsvDatensatz satz;
    if (!leser.Lesen(satz))
        return "es kam kein Verzeichnis an";
    const Zeile kopf(satz.felder.begin(), satz.felder.end());
    const std::size_t ergebnisse = Ergebnisspalten(true).size();

    // Widths from the header and the first rows, which wait until they are
    // known: a workbook written row by row fixes its columns first.
    constexpr std::size_t Probe = 200;
    std::vector<Zeile> erste;
    bool mehr = true;
    // The size is tested first, so no record is read and then dropped at the limit. mehr stays
    // true if the sample filled up.
    while (erste.size() < Probe && (mehr = leser.Lesen(satz)))
        erste.emplace_back(satz.felder.begin(), satz.felder.end());
    std::vector<double> breiten(kopf.size());
    for (std::size_t s = 0; s < kopf.size(); ++s) {
        std::size_t breite = Zeichen(kopf[s]);
        for (const Zeile& zeile : erste)
            if (s < zeile.size())
                breite = std::max(breite, Zeichen(zeile[s]));
        // Two characters of margin, held between 8 and 60: a longest text of 3 gives 8, 20 gives
        // 22, 70 gives 60.
        breiten[s] = static_cast<double>(std::clamp<std::size_t>(breite + 2, 8, 60));
    }

    errno = 0;
    Mappe mappe(ziel, true);
    if (!mappe.Offen())
        return Systemmeldung(errno);
    mappe.Spaltenbreiten(breiten);
    mappe.Kopf(kopf);
    for (const Zeile& zeile : erste)
        mappe.Zeile_Schreiben(zeile, ergebnisse, dezimal);
    while (mehr && leser.Lesen(satz)) {
        // Zeilen() leaves out the header, hence the + 1: after 1048575 data rows the sheet is
        // full, and a further record ends the export.
        if (mappe.Zeilen() + 1 >= Xlsx_Max_Zeilen)
            return "das Verzeichnis hat mehr Zeilen, als ein Excel-Tabellenblatt fasst";
        mappe.Zeile_Schreiben(Zeile(satz.felder.begin(), satz.felder.end()), ergebnisse, dezimal);
    }
    // A false from Lesen ends the loop without saying why, so a failed read must be told apart
    // here, before the workbook is closed as a success.
    if (leser.Fehler())
        return "das Verzeichnis kam nicht vollständig an";
    errno = 0;
    if (!mappe.Schliessen())
        return Systemmeldung(errno);
    return std::nullopt;
}
