#pragma once

// The main window: inputs of one substance, its list of R-phrases, the
// evaluation and its result.

#include "regional/Dezimalzeichen.h"

#include <QWidget>

#include <array>
#include <cstdint>
#include <memory>
#include <vector>

namespace Ui {
class TForm_Einzelstoff;
}

class TForm_Einzelstoff : public QWidget {
    Q_OBJECT

public:
    // `dezimal`: the separator the window reads and shows numbers with.
    explicit TForm_Einzelstoff(Dezimalzeichen dezimal, QWidget* parent = nullptr);
    ~TForm_Einzelstoff() override;

    void Zuruecksetzen();

    // Length of the R-phrase list: rows 1..R_Wert_Anzahl of the grid hold the
    // phrases, each with its code in column 1 and its catalogue index in
    // column 2; every later row is empty.
    std::int32_t R_Wert_Anzahl = 0;

protected:
    void showEvent(QShowEvent* event) override;

private:
    void FormCreate();
    void FormShow();
    void BitBtn_Bew_BerechnenClick();
    void BitBtn_clearClick();
    void BitBtn_SchliessenClick();
    void SpeedButton_R_Wert_NeuClick();
    void SpeedButton_R_Wert_LoeschenClick();

    std::vector<int> R_Liste() const;
    std::array<QWidget*, 4> Begruendete() const;
    void Ergebnis_Kopieren();

    std::unique_ptr<Ui::TForm_Einzelstoff> ui_;
    Dezimalzeichen dezimal_;
};

extern TForm_Einzelstoff* Form_Einzelstoff;
