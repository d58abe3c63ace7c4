#pragma once

// What the calculator window's tests share: the window with its selection
// dialog, opened afresh for each test, and the user's steps on it; the
// message boxes on the way are recorded.

#include "catalogue/Data_Unit.h"
#include "tests/ui/UiTest.h"
#include "ui/FnpNumericEdit.h"
#include "ui/R_Wert_Wahl_Inet.h"
#include "ui/Single_Inet.h"
#include "ui/StringGrid.h"

#include <QLabel>
#include <QMessageBox>
#include <QPushButton>
#include <QTimer>
#include <QToolButton>

#include <memory>

struct Meldung {
    QMessageBox::Icon symbol = QMessageBox::NoIcon;
    QString titel;
    QString text;
};

class Einzelstoffprobe : public QObject {
    Q_OBJECT

protected:
    std::unique_ptr<TForm_Einzelstoff> fenster;
    std::unique_ptr<TForm_R_Wert_Wahl> dialog;
    QList<Meldung> meldungen;

    template <class T> T* Control(const char* name)
    {
        T* control = fenster->findChild<T*>(name);
        if (!control)
            qFatal("no control %s", name);
        return control;
    }
    TStringGrid* Grid() { return Control<TStringGrid>("StringGrid_RWerte"); }
    QString Label(const char* name) { return Control<QLabel>(name)->text(); }

    // Opens the selection dialog through the add button and ends it as `art`
    // says ("ok", "abbrechen", "schliessen"); message boxes that follow are
    // recorded and confirmed.
    void Hinzufuegen(int index, const QString& art = "ok")
    {
        QTimer::singleShot(0, dialog.get(), [this, index, art] {
            if (!dialog->isVisible())
                return;
            if (art == "ok") {
                dialog->findChild<TStringGrid*>("StringGrid_RWerte")->SetRow(index);
                dialog->findChild<QPushButton*>("BitBtn_Ok")->click();
            } else if (art == "abbrechen") {
                dialog->findChild<QPushButton*>("BitBtn_Abbruch")->click();
            } else {
                dialog->close();
            }
            QTimer::singleShot(0, this, &Einzelstoffprobe::MeldungBestaetigen);
        });
        QTest::mouseClick(Control<QToolButton>("SpeedButton_R_Wert_Neu"), Qt::LeftButton);
    }

    void MeldungBestaetigen()
    {
        if (auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget())) {
            meldungen.append({box->icon(), box->windowTitle(), box->text()});
            QCOMPARE(box->buttons().size(), 1);
            box->buttons().front()->click();
        }
    }

    void Berechnen()
    {
        QTimer::singleShot(0, this, &Einzelstoffprobe::MeldungBestaetigen);
        QTest::mouseClick(Control<QPushButton>("BitBtn_Bew_Berechnen"), Qt::LeftButton);
    }

    // The list as the catalogue indices of rows 1..R_Wert_Anzahl; checks on the
    // way that each row's code belongs to its index and that the rest is empty.
    QString Liste()
    {
        QStringList indizes;
        TStringGrid* grid = Grid();
        for (int row = 1; row < grid->RowCount(); ++row) {
            const QString index = grid->Cells(2, row);
            if (row <= fenster->R_Wert_Anzahl()) {
                const TR_Satz& satz = R_Saetze[index.toInt()];
                if (grid->Cells(1, row) != QString::fromUtf8(satz.Name.data(), satz.Name.size()))
                    return "code does not match in row " + QString::number(row);
                indizes << index;
            } else if (!index.isEmpty() || !grid->Cells(1, row).isEmpty()) {
                return "row " + QString::number(row) + " after the list is not empty";
            }
        }
        return indizes.join(',');
    }

    void MAK_Tippen(const QString& text)
    {
        auto* mak = Control<TFnpNumericEdit>("FnpNumericEdit_MAK");
        mak->setFocus();
        mak->selectAll();
        QTest::keyClicks(mak, Lokal(text));
    }

private slots:
    void init()
    {
        meldungen.clear();
        fenster = std::make_unique<TForm_Einzelstoff>(Regionales_Dezimalzeichen());
        dialog = std::make_unique<TForm_R_Wert_Wahl>(fenster.get());
        fenster->Auswahldialog_Setzen(*dialog);
        fenster->show();
    }

    void cleanup()
    {
        dialog.reset();
        fenster.reset();
    }
};
