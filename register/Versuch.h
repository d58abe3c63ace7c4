#pragma once

// What an operation gives where it can fail as a whole: its value, or why
// not. The one way the register core and the register files report failure;
// a row that cannot be rated is no failure but a result of its own
// (Zeilenergebnis).

#include <optional>
#include <string>
#include <utility>

// What kind of failure it is: the program that tells the user words it by
// its kind (a write that failed is qbw's output, a column missing asks the
// window's user for it), with the message as what it says of the case.
enum class Fehlerart {
    Lesen,               // the input could not be read to its end
    Schreiben,           // the output could not be written
    Fehlende_Spalte,     // the header lacks a rated column or leaves open which one: a user may name it
    Geaendert,           // the file changed while it was read
    Keine_Datei,         // no regular file where one is needed: a folder, a device, a pipe
    Format,              // not a register file that can be read: another format, a damaged workbook
    Kein_Kopf,           // no header to read: the input is empty, or its header does not end in time
    Blatt,               // no such worksheet
    Keine_Mappe,         // a workbook's part asked of a file that is no workbook
    Eingabe_Ist_Ausgabe, // the input is the output being written
    Zu_Gross,            // more than the format or its reader can hold
    Abgebrochen,         // the user stopped it; there is nothing to tell
    Besetzt,             // the register is being saved or written into a report: asked again after
    Ungueltig,           // a value that does not read: a field of a row, an option
};

struct Fehlschlag {
    Fehlerart art;
    std::string meldung; // in German, ready to be shown
};

template <class T> class [[nodiscard]] Versuch {
public:
    Versuch(T wert) : wert_(std::move(wert)) {}
    Versuch(Fehlschlag fehlschlag) : fehlschlag_(std::move(fehlschlag)) {}

    explicit operator bool() const { return wert_.has_value(); }
    T& operator*() { return *wert_; }
    const T& operator*() const { return *wert_; }
    T* operator->() { return &*wert_; }
    const T* operator->() const { return &*wert_; }
    // Where it failed: why, and of what kind.
    const Fehlschlag& Grund() const { return fehlschlag_; }
    const std::string& Meldung() const { return fehlschlag_.meldung; }
    Fehlerart Art() const { return fehlschlag_.art; }

private:
    std::optional<T> wert_;
    Fehlschlag fehlschlag_{Fehlerart::Ungueltig, {}};
};

template <> class [[nodiscard]] Versuch<void> {
public:
    Versuch() = default;
    Versuch(Fehlschlag fehlschlag) : gelungen_(false), fehlschlag_(std::move(fehlschlag)) {}

    explicit operator bool() const { return gelungen_; }
    const Fehlschlag& Grund() const { return fehlschlag_; }
    const std::string& Meldung() const { return fehlschlag_.meldung; }
    Fehlerart Art() const { return fehlschlag_.art; }

private:
    bool gelungen_ = true;
    Fehlschlag fehlschlag_{Fehlerart::Ungueltig, {}};
};
