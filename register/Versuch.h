#pragma once

// What an operation gives where it can fail as a whole: its value, or the
// German message that says why not. The one way the register core and the
// register files report failure; a row that cannot be rated is no failure
// but a result of its own (Zeilenergebnis).

#include <optional>
#include <string>
#include <utility>

// Why an operation failed, in German, ready to be shown.
struct Fehlschlag {
    std::string meldung;
};

template <class T> class [[nodiscard]] Versuch {
public:
    Versuch(T wert) : wert_(std::move(wert)) {}
    Versuch(Fehlschlag fehlschlag) : meldung_(std::move(fehlschlag.meldung)) {}

    explicit operator bool() const { return wert_.has_value(); }
    T& operator*() { return *wert_; }
    const T& operator*() const { return *wert_; }
    T* operator->() { return &*wert_; }
    const T* operator->() const { return &*wert_; }
    // Where it failed: why.
    const std::string& Meldung() const { return meldung_; }

private:
    std::optional<T> wert_;
    std::string meldung_;
};

template <> class [[nodiscard]] Versuch<void> {
public:
    Versuch() = default;
    Versuch(Fehlschlag fehlschlag) : gelungen_(false), meldung_(std::move(fehlschlag.meldung)) {}

    explicit operator bool() const { return gelungen_; }
    const std::string& Meldung() const { return meldung_; }

private:
    bool gelungen_ = true;
    std::string meldung_;
};
