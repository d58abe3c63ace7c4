#pragma once

class QWidget;

// The forms give font heights in pixels, which Designer files cannot hold:
// each widget whose font differs from the application's (Arial, 13 pixels)
// carries its height in the dynamic property "schriftPixel" and bold in
// "schriftFett", and this gives each such widget its font, once, so that
// text keeps its size whatever the screen's resolution.
void Pixelschriften_Anwenden(QWidget* form);
