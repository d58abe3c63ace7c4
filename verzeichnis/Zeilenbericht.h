#pragma once

// One row of a rated register in words, as HTML: its fields, what was
// rated, the inputs the register does not give, the scores, the QBW value
// and why each axis has its score; or why it could not be rated. Long
// fields are shown as an excerpt.

#include "evaluation/Dezimalzeichen.h"
#include "register/Registertabelle.h"

#include <QString>
#include <QStringList>

QString Zeilenbericht(const Registertabelle& tabelle, std::size_t zeile, Dezimalzeichen dezimal);
