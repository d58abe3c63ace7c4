#pragma once

class QWidget;

// The forms give font heights in pixels, which Designer files cannot hold:
// each widget that needs its own height carries it in the dynamic property
// "schriftPixel", and this applies it to the form and all its children, so
// that text keeps its size whatever the screen's resolution.
void Pixelschriften_Anwenden(QWidget* form);
