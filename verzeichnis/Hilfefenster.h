#pragma once

// The register window's help: what the scores and QBW mean, how to read a
// ranking, where the method stops, the columns a register may have and the
// keys. The text is compiled in.

#include <QDialog>

#include <memory>

namespace Ui {
class Hilfefenster;
}

class Hilfefenster : public QDialog {
    Q_OBJECT

public:
    explicit Hilfefenster(QWidget* parent = nullptr);
    ~Hilfefenster() override;

private:
    std::unique_ptr<Ui::Hilfefenster> ui_;
};

// "Über QBW-Verzeichnis": the version and the method, in a small box.
void Ueber_Zeigen(QWidget* eltern);
