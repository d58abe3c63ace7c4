/*
 * Loads Qt's German catalogue; without it Qt's texts stay unchanged. The application, as parent,
 * owns the translator.
 */
#include "regional/Qt_Deutsch.h"

#include <QCoreApplication>
#include <QLibraryInfo>
#include <QTranslator>

void Qt_Deutsch(QCoreApplication& anwendung)
{
    auto* qt = new QTranslator(&anwendung);
    if (qt->load("qtbase_de", QLibraryInfo::path(QLibraryInfo::TranslationsPath)))
        QCoreApplication::installTranslator(qt);
}
