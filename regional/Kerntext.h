#pragma once

// Texts of the core, which are UTF-8, as Qt strings.

#include <QString>

#include <string_view>

inline QString Text(std::string_view text)
{
    return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
}
