#pragma once

// Qt's own texts (the buttons of its message boxes, its file dialogs and
// their questions) in German, the language of the programs, whatever the
// regional settings.

class QCoreApplication;

void Qt_Deutsch(QCoreApplication& anwendung);
