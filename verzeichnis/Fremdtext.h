#pragma once

// A text from a register (a name, a cell, a column's name, a message that
// quotes one) as it is shown or printed beside the window's own texts. A
// register may hold the controls that turn the direction of what follows
// (U+202E reverses the rest of its line): they are dropped from what is
// drawn, so that a name reads as its letters stand and a sentence that
// quotes it stays as it was written. A text with right-to-left letters is
// set apart in an isolate of its own (U+2068 … U+2069), so that the
// brackets, colons and numbers around it stay where the sentence has them.
// Any other text is shown as it is. The register itself keeps every
// character: this is only what is drawn.

#include <QString>

#include <string_view>

class QTextDocument;

QString Fremdtext(const QString& text);
QString Fremdtext(std::string_view text);

// A document of the window's own (the panel, a record) is written from left
// to right whatever its paragraphs begin with: Qt takes a paragraph's
// direction from its first letter, one inside an isolate too, so that a
// heading that is a Hebrew name would stand on the right, and a field cut
// short would have its "… (2400 Zeichen)" turned round.
void Von_Links_Nach_Rechts(QTextDocument& dokument);
