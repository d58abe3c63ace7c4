#pragma once

// The modal dialog "R-Satz-Auswahl": lists the codes of all catalogue
// entries, shows the description of the highlighted one and hands back the
// chosen catalogue index in Auswahl_Index().

#include <QDialog>
#include <QElapsedTimer>
#include <QPointer>

#include <cstdint>
#include <memory>

namespace Ui {
class TForm_R_Wert_Wahl;
}

class TForm_R_Wert_Wahl : public QDialog {
    Q_OBJECT

public:
    explicit TForm_R_Wert_Wahl(QWidget* parent = nullptr);
    ~TForm_R_Wert_Wahl() override;

    // The chosen catalogue index after OK, -1 after "Abbrechen"; closing by
    // the title bar leaves it as the previous use left it (0 before any).
    std::int32_t Auswahl_Index() const { return auswahl_index_; }

protected:
    void showEvent(QShowEvent* event) override;
    void hideEvent(QHideEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    bool eventFilter(QObject* objekt, QEvent* event) override;

private:
    void FormCreate();
    void FormShow();
    void StringGrid_RWerteClick();
    void StringGrid_RWerteDrawCell();
    void BitBtn_OkClick();
    void BitBtn_AbbruchClick();
    bool Tippen(const QKeyEvent* taste);

    std::unique_ptr<Ui::TForm_R_Wert_Wahl> ui_;
    std::int32_t auswahl_index_ = 0;
    // Distance of the highlight from the top of the visible rows; kept while
    // the list scrolls, so the highlight stays at its place in the window.
    std::int32_t Zeilen_Offset = 0;

    // Type-ahead: what was typed, and since when; a pause starts afresh.
    QString getippt_;
    QElapsedTimer seit_getippt_;
    // The control that had the focus when the dialog was last closed.
    QPointer<QWidget> fokus_;
};
