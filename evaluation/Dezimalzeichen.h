#pragma once

// The decimal separator a number is written or read with. A program decides
// the one it shows numbers with once, at its entry (the user's regional
// settings, or what the user chose), and hands it down as this value to
// everything that writes or reads a number; nothing below asks the locale.
// A register's own convention is a separator too: a comma or a point.
//
// Mostly a comma or a point; the separator of another script (the Arabic
// "٫") is kept as its UTF-8 bytes and written as it is.

#include <array>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <optional>
#include <string_view>

class Dezimalzeichen {
public:
    // Bytes of the longest separator, and the room every writer of one
    // leaves for it (Schreiben).
    static constexpr std::size_t Max = 4;

    constexpr Dezimalzeichen(char zeichen = ',') noexcept : bytes_{zeichen, '\0', '\0', '\0'} {}
    // One character in UTF-8; nothing for anything else.
    static std::optional<Dezimalzeichen> Aus_Utf8(std::string_view zeichen);

    constexpr std::string_view Text() const { return {bytes_.data(), laenge_}; }
    constexpr std::size_t Laenge() const { return laenge_; }
    constexpr bool Ist(char zeichen) const { return laenge_ == 1 && bytes_[0] == zeichen; }
    // The separator in files, which other programs read in ASCII: this one
    // where it is ASCII, else a point.
    constexpr Dezimalzeichen Fuer_Dateien() const
    {
        return laenge_ == 1 && static_cast<unsigned char>(bytes_[0]) < 0x80 ? *this : Dezimalzeichen('.');
    }

    // Writes the separator at `ziel`, which has room for Max bytes; gives
    // where it ends.
    char* Schreiben(char* ziel) const
    {
        std::memcpy(ziel, bytes_.data(), Max);
        return ziel + laenge_;
    }

    friend constexpr bool operator==(const Dezimalzeichen& a, const Dezimalzeichen& b) = default;

private:
    std::array<char, Max> bytes_;
    std::uint8_t laenge_ = 1;
};
