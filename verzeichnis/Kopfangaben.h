#pragma once

// Who a written record is for and by whom, as the user said once: the head
// of every report and comparison.

#include <QString>

struct Kopfangaben {
    QString betrieb;
    QString arbeitsbereich;
    QString ersteller;
};
