#pragma once

// An error raised in an event handler ends that handler and is shown in a
// modal box captioned with the application's title; the program goes on.
// Qt's widget libraries are built without exception support, so an exception
// must never unwind through them: handlers are wrapped where they are
// connected, and this is the one place that catches.

#include <exception>

class QWidget;

void Fehlerbox_Zeigen(QWidget* parent, const std::exception& fehler);

template <class Form> auto Abgesichert(Form* form, void (Form::*handler)())
{
    return [form, handler] {
        try {
            (form->*handler)();
        } catch (const std::exception& fehler) {
            Fehlerbox_Zeigen(form, fehler);
        }
    };
}
