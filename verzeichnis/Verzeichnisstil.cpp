/*
 * Gives two standard icons as the application's own symbols and leaves every other icon to the
 * style it wraps.
 */
#include "verzeichnis/Verzeichnisstil.h"

#include "bausteine/Symbole.h"

QIcon Verzeichnisstil::standardIcon(StandardPixmap icon, const QStyleOption* option, const QWidget* widget) const
{
    switch (icon) {
    case SP_LineEditClearButton: return Symbol("leeren");
    case SP_ToolBarHorizontalExtensionButton: return Symbol("weiter");
    default: return QProxyStyle::standardIcon(icon, option, widget);
    }
}
