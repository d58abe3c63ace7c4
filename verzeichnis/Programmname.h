#pragma once

#include <QString>

// The register window's name: in its title and over its questions.
inline QString Programmname()
{
    return QStringLiteral("QBW-Verzeichnis");
}
