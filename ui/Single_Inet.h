#pragma once

// The main window: inputs of one substance, its list of R-phrases, the
// evaluation and its result.

#include "evaluation/Dezimalzeichen.h"
#include "ui/Herkunft.h"

#include <QWidget>

#include <array>
#include <cstdint>
#include <memory>
#include <vector>

namespace Ui {
class TForm_Einzelstoff;
}

class TForm_R_Wert_Wahl;

class TForm_Einzelstoff : public QWidget {
    Q_OBJECT

public:
    // `anzeige`: the separator the window reads and shows numbers with.
    explicit TForm_Einzelstoff(Dezimalzeichen anzeige, QWidget* parent = nullptr);
    ~TForm_Einzelstoff() override;

    // The selection dialog the add button shows; it lives as long as the
    // window.
    void Auswahldialog_Setzen(TForm_R_Wert_Wahl& dialog) { auswahl_ = &dialog; }

    void Zuruecksetzen();

    // Length of the R-phrase list: rows 1..R_Wert_Anzahl of the grid show the
    // phrases, each with its code in column 1 and its catalogue index in
    // column 2; every later row is empty.
    std::int32_t R_Wert_Anzahl() const { return static_cast<std::int32_t>(r_liste_.size()); }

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
    void StringGrid_RWerteEinfuegen();
    void H_Saetze_EinfuegenClick();

    // Steps of the add button after its choice: the phrase `k`, not yet
    // listed, goes into a new last row, which becomes current.
    void R_Wert_Anfuegen(int k);
    // The R-phrases of a text copied from a safety data sheet, those its
    // H-statements are rated by among them.
    void H_Saetze_Aufnehmen(const QString& text);

    // Shows the list in rows `von` to `bis` of the grid, rows past it empty.
    void Liste_Zeigen(int von, int bis);
    std::array<QWidget*, 4> Begruendete() const;
    void Ergebnis_Kopieren();

    std::unique_ptr<Ui::TForm_Einzelstoff> ui_;
    Dezimalzeichen anzeige_;
    TForm_R_Wert_Wahl* auswahl_ = nullptr;
    // The R-phrase list: catalogue indices in the order they were added,
    // none twice.
    std::vector<int> r_liste_;
    R_Herkunft herkunft_;
};
