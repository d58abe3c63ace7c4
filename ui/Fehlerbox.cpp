#include "ui/Fehlerbox.h"

#include <QCoreApplication>
#include <QMessageBox>

void Fehlerbox_Zeigen(QWidget* parent, const std::exception& fehler)
{
    QMessageBox box(QMessageBox::Critical, QCoreApplication::applicationName(), QString::fromUtf8(fehler.what()),
                    QMessageBox::Ok, parent);
    box.exec();
}
