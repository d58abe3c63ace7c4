#pragma once

// Texts of the core, which are UTF-8, as Qt strings.

#include "evaluation/Dezimalzeichen.h"

#include <QChar>
#include <QString>

#include <string_view>

inline QString Als_QString(std::string_view text)
{
    return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
}

// A separator as one Qt character: what a key types.
inline QChar Als_QChar(Dezimalzeichen dezimal)
{
    return Als_QString(dezimal.Text()).front();
}
