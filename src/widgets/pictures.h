// SPDX-FileCopyrightText: 2026 Velmo-Entwicklerteam
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <QCursor>
#include <QImage>

// Velmo's own pictures, drawn by code.

// The clock dial, 147 × 147 pixels; the centre of the dial is the centre of the picture.
QImage dial_image();

// The window icon, 148 × 147 pixels: a clock face on a transparent background (32-bit colour
// with alpha).
QImage icon_image();

// The same picture drawn for a square of `side` pixels, for the desktop's icon theme.
QImage icon_square(int side);

// The two-colour 32 × 32 hand cursor with pointing index finger; hot spot at (0, 0).
QCursor hand_cursor();
