/*
 * Accepts a text as separator only if it is one UTF-8 character by its first byte, length and
 * continuation bytes.
 */
#include "evaluation/Dezimalzeichen.h"

std::optional<Dezimalzeichen> Dezimalzeichen::Aus_Utf8(std::string_view zeichen)
{
    if (zeichen.empty() || zeichen.size() > Max)
        return std::nullopt;
    // The first byte says how many follow, each of the form 10xxxxxx.
    const auto erstes = static_cast<unsigned char>(zeichen.front());
    // "٫" starts with 0xD9 and gives 2; a continuation byte in front gives 0, which no non-empty
    // text matches.
    const std::size_t laenge = erstes < 0x80 ? 1 : erstes >= 0xF0 ? 4 : erstes >= 0xE0 ? 3 : erstes >= 0xC0 ? 2 : 0;
    if (laenge != zeichen.size())
        return std::nullopt;
    for (std::size_t i = 1; i < laenge; ++i)
        if ((static_cast<unsigned char>(zeichen[i]) & 0xC0) != 0x80)
            return std::nullopt;
    Dezimalzeichen dezimal;
    std::memcpy(dezimal.bytes_.data(), zeichen.data(), laenge);
    dezimal.laenge_ = static_cast<std::uint8_t>(laenge);
    return dezimal;
}
