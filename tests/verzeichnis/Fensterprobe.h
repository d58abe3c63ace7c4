#pragma once

// What the register window's tests share: a window as on a machine that
// never ran it, opened afresh for each test, and the user's steps on it.

#include "tests/dateien/Paket.h"
#include "tests/dateien/Registerdatei.h"
#include "tests/ui/UiTest.h"
#include "verzeichnis/Berichtsangaben.h"
#include "verzeichnis/Verzeichnisfenster.h"
#include "verzeichnis/Verzeichnismodell.h"

#include <QComboBox>
#include <QFileDialog>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMessageBox>
#include <QProcess>
#include <QPushButton>
#include <QSettings>
#include <QSignalSpy>
#include <QTableView>
#include <QTemporaryDir>
#include <QTimer>

#include <functional>
#include <memory>

class Fensterprobe : public QObject {
    Q_OBJECT

protected:
    const QString Beispiel = QBW_BEISPIEL;
    std::unique_ptr<Verzeichnisfenster> fenster;
    QTemporaryDir ordner;

    template <class T> T* Control(const char* name)
    {
        T* control = fenster->findChild<T*>(name);
        if (!control)
            qFatal("no control %s", name);
        return control;
    }
    QTableView* Tabelle() { return Control<QTableView>("Tabelle"); }
    QString Zaehler() { return Control<QLabel>("Zaehler")->text(); }

    int Spalte(const QString& name)
    {
        for (int spalte = Tabelle()->model()->columnCount() - 1; spalte >= 0; --spalte)
            if (Tabelle()->model()->headerData(spalte, Qt::Horizontal).toString() == name)
                return spalte;
        return -1;
    }

    // The names in the order shown, from the column shown first.
    QStringList Stoffe()
    {
        const int namen = Tabelle()->horizontalHeader()->logicalIndex(0);
        QStringList stoffe;
        for (int zeile = 0; zeile < Tabelle()->model()->rowCount(); ++zeile)
            stoffe << Tabelle()->model()->index(zeile, namen).data().toString();
        return stoffe;
    }

    bool Oeffnen(const QString& pfad)
    {
        QSignalSpy geladen(fenster.get(), &Verzeichnisfenster::Geladen);
        fenster->Oeffnen(pfad);
        return geladen.wait(60000);
    }

    bool Speichern(const QString& pfad)
    {
        QSignalSpy gespeichert(fenster.get(), &Verzeichnisfenster::Gespeichert);
        fenster->Speichern(pfad);
        return gespeichert.wait(60000);
    }

    // The text of the message box the window shows, which is then closed.
    QString Meldung()
    {
        auto* box = fenster->findChild<QMessageBox*>();
        if (!box)
            return {};
        const QString text = box->text();
        box->close();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        return text;
    }

    // Answers the next question the window asks.
    void Antworten(QMessageBox::StandardButton antwort, QString* frage = nullptr)
    {
        QTimer::singleShot(0, this, [antwort, frage] {
            auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
            if (!box)
                return;
            if (frage)
                *frage = box->text();
            box->button(antwort)->click();
        });
    }

    // Handles the next modal window of that kind once it is up; a window that
    // never comes leaves nothing behind for the next test.
    template <class T> void Sobald(std::function<void(T*)> handeln)
    {
        auto* warten = new QTimer(fenster.get());
        connect(warten, &QTimer::timeout, this, [warten, handeln] {
            if (auto* fenster = qobject_cast<T*>(QApplication::activeModalWidget())) {
                warten->deleteLater();
                warten->stop();
                handeln(fenster);
            }
        });
        warten->start(20);
    }

    // What qbw bewerten --begruendung writes for a register, under the
    // regional settings the window has.
    static QByteArray Qbw(const QString& pfad)
    {
        return Qbw_Ausgabe(pfad, true, Regionales_Dezimalzeichen().Fuer_Dateien());
    }

    // The row of a substance in the view, its index in a column.
    QModelIndex Zelle(const QString& stoff, const QString& spalte)
    {
        return Tabelle()->model()->index(Stoffe().indexOf(stoff), Spalte(spalte));
    }

    // A cell edited as the user does: F2, the text, Enter.
    void Tippen(const QModelIndex& zelle, const QString& text)
    {
        Tabelle()->setCurrentIndex(zelle);
        Tabelle()->setFocus();
        QTest::keyClick(Tabelle(), Qt::Key_F2);
        QWidget* editor = QApplication::focusWidget();
        QVERIFY(editor && editor != Tabelle());
        if (auto* auswahl = qobject_cast<QComboBox*>(editor)) {
            auswahl->setEditText(text);
        } else {
            auto* zeile = qobject_cast<QLineEdit*>(editor);
            QVERIFY(zeile);
            zeile->selectAll();
            QTest::keyClicks(zeile, text);
        }
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
        // The view puts the text in once the editor has seen the key.
        QTRY_VERIFY(Tabelle()->findChildren<QLineEdit*>().isEmpty() && Tabelle()->findChildren<QComboBox*>().isEmpty());
    }

    // A PDF's text, its columns kept apart as laid out.
    static QString Pdf_Text(const QString& pdf)
    {
        QProcess pdftotext;
        pdftotext.start("pdftotext", {"-layout", pdf, "-"});
        if (!pdftotext.waitForFinished(30000) || pdftotext.exitStatus() != QProcess::NormalExit)
            qFatal("pdftotext failed");
        return QString::fromUtf8(pdftotext.readAllStandardOutput());
    }

    // Accepts the next file dialog with `name` in the test's folder.
    void Datei_Nennen(const QString& name)
    {
        Sobald<QFileDialog>([this, name](QFileDialog* dialog) {
            dialog->setDirectory(ordner.path());
            dialog->findChild<QLineEdit*>("fileNameEdit")->setText(name);
            QMetaObject::invokeMethod(dialog, "accept", Qt::QueuedConnection);
        });
    }

    // A menu item chosen by keys, as a user does: Alt and the menu's letter,
    // then the item's. A letter that stood twice would only move between
    // the two.
    void Im_Menue(Qt::Key menue, Qt::Key eintrag)
    {
        QTest::keyClick(fenster.get(), menue, Qt::AltModifier);
        QMenu* offen = nullptr;
        QTRY_VERIFY((offen = qobject_cast<QMenu*>(QApplication::activePopupWidget())));
        QTest::keyClick(offen, eintrag);
    }

    // Fills in the record's head when the first report asks for it, and
    // takes it with "Übernehmen".
    void Angaben_Geben()
    {
        Sobald<Berichtsangaben>([](Berichtsangaben* dialog) {
            dialog->findChild<QLineEdit*>("Betrieb")->setText("Muster GmbH");
            dialog->findChild<QLineEdit*>("Arbeitsbereich")->setText("Labor 2");
            dialog->findChild<QLineEdit*>("Erstellt_Von")->setText("A. Beispiel");
            QTest::mouseClick(dialog->findChild<QPushButton*>("Uebernehmen"), Qt::LeftButton);
        });
    }

    // Rows chosen with Strg+click, in that order.
    void Waehlen(const QStringList& stoffe)
    {
        Tabelle()->clearSelection();
        for (const QString& stoff : stoffe)
            Tabelle()->selectionModel()->select(Tabelle()->model()->index(Stoffe().indexOf(stoff), 0),
                                                QItemSelectionModel::Select | QItemSelectionModel::Rows);
    }

private slots:
    void init()
    {
        // Each test starts as on a machine that never ran the window.
        QSettings("QBW-Rechner", "QBW-Verzeichnis").clear();
        fenster = std::make_unique<Verzeichnisfenster>(Regionales_Dezimalzeichen());
        fenster->show();
        QApplication::setActiveWindow(fenster.get());
        QVERIFY(QTest::qWaitForWindowExposed(fenster.get()));
    }

    void cleanup() { fenster.reset(); }
};
