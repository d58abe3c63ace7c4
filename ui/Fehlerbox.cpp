/*
 * Shows a message in a modal box and returns only after the user has closed it.
 */
#include "ui/Fehlerbox.h"

#include <QCoreApplication>
#include <QMessageBox>

void Fehlerbox_Zeigen(QWidget* parent, const std::string& meldung)
{
    QMessageBox box(QMessageBox::Critical, QCoreApplication::applicationName(), QString::fromStdString(meldung),
                    QMessageBox::Ok, parent);
    box.exec();
}
