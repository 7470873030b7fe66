#pragma once

#include <QCursor>
#include <QImage>

// Velmo's own pictures, drawn by code.

// The clock dial, 147 × 147 pixels; the centre of the dial is the centre of the picture.
QImage dial_image();

// The window icon, 148 × 147 pixels, 24-bit colour.
QImage icon_image();

// The two-colour 32 × 32 hand cursor with pointing index finger; hot spot at (0, 0).
QCursor hand_cursor();
