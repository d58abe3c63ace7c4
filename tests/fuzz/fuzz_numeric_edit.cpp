// Sequences of keys and pastes into the numeric field: after each step the
// text is in the field's pattern and its value reads back without error.

#include "regional/Kerntext.h"
#include "regional/Regional.h"
#include "ui/Anwendung.h"
#include "ui/FnpNumericEdit.h"

#include <QApplication>
#include <QClipboard>
#include <QRegularExpression>
#include <QTest>

#include <cstdint>
#include <cstdlib>

namespace {

// One application and one field serve every input: they are built once at start and never reset,
// so text, cursor and clipboard left by one input are where the next begins. The first byte of an
// input sets up the field, each later one is an action, and the checks run after each action.
QApplication* anwendung = nullptr;
TFnpNumericEdit* feld = nullptr;

} // namespace

extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv)
{
    // Qt chooses its platform plugin while the application object is built, so this has to come
    // first; it lets the fuzzer run without a display.
    qputenv("QT_QPA_PLATFORM", "offscreen");
    anwendung = new QApplication(*argc, *argv);
    Anwendung_Einrichten(*anwendung);
    feld = new TFnpNumericEdit;
    feld->SetDezimalzeichen(Regionales_Dezimalzeichen());
    feld->show();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* daten, std::size_t laenge)
{
    if (laenge == 0)
        return 0;
    const QChar dezimal = Als_QChar(Regionales_Dezimalzeichen());
    // The low three bits give 0 to 7 decimals, the top bit read-only: 0x82 is a read-only field
    // with two decimals.
    feld->SetDecimals(daten[0] % 8);
    feld->setReadOnly(daten[0] & 0x80);
    const int nachkomma = feld->Decimals();
    // With two decimals and a comma "-12,50" fits, while "12,5" and "012,50" do not; at most 15
    // digits stand before the separator.
    const QRegularExpression muster(
        nachkomma > 0
            ? QString("^-?(0|[1-9]\\d{0,14})%1\\d{%2}$").arg(QRegularExpression::escape(dezimal)).arg(nachkomma)
            : QString("^-?(0|[1-9]\\d{0,14})$"));
    const bool nur_lesen = feld->isReadOnly();
    // Taken after SetDecimals, so that a text reformatted for the new decimals does not count as
    // an edit of a read-only field.
    const QString vorher = feld->text();

    constexpr Qt::Key Tasten[] = {Qt::Key_Backspace, Qt::Key_Delete, Qt::Key_Left,
                                  Qt::Key_Right,     Qt::Key_Home,   Qt::Key_End};
    for (std::size_t i = 1; i < laenge; ++i) {
        const std::uint8_t b = daten[i];
        // The low three bits choose the action, the rest its detail; 5 and 7 have no case and type
        // a character as well.
        switch (b % 8) {
        case 0: QTest::keyClick(feld, Tasten[(b / 8) % 6]); break;
        case 1: QTest::keyClick(feld, Tasten[(b / 8) % 6], b & 0x80 ? Qt::ControlModifier : Qt::ShiftModifier); break;
        case 2: feld->selectAll(); break;
        case 3: {
            // The next bytes, up to a zero, are the clipboard's text.
            QByteArray ablage;
            // This advances the outer loop's index too: it stops on the zero, which the outer loop
            // then steps over.
            while (++i < laenge && daten[i] != 0)
                ablage += static_cast<char>(daten[i]);
            QGuiApplication::clipboard()->setText(QString::fromLatin1(ablage));
            QTest::keySequence(feld, QKeySequence::Paste);
            break;
        }
        case 4: feld->setCursorPosition((b / 8) % (feld->text().size() + 1)); break;
        case 6: QTest::keyClick(feld, static_cast<char>('a' + (b / 8) % 26), Qt::ControlModifier); break;
        default: QTest::keyClick(feld, static_cast<char>(" -,.0123456789eE+a"[(b / 8) % 18])); break;
        }
        if (!muster.match(feld->text()).hasMatch())
            std::abort();
        if (!feld->Value())
            std::abort();
        if (nur_lesen && feld->text() != vorher)
            std::abort();
    }
    return 0;
}
