#pragma once

// The application's style, with the standard icons the register window
// shows from its start (the search's clear button, the menu bar's overflow
// arrow) drawn from our own glyphs: the style decodes its own from image
// files, for which Qt first loads every image plugin there is, a noticeable
// moment at every start.

#include <QProxyStyle>

class Verzeichnisstil : public QProxyStyle {
public:
    // Over the style of that name: the one the application would have.
    explicit Verzeichnisstil(const QString& grundstil) : QProxyStyle(grundstil) {}

    QIcon standardIcon(StandardPixmap icon, const QStyleOption* option = nullptr,
                       const QWidget* widget = nullptr) const override;
};
