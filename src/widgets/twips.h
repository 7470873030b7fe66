// SPDX-FileCopyrightText: 2026 Velmo-Entwicklerteam
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <QRect>
#include <cmath>

// The window is laid out in twips; Qt draws in device-independent pixels, 12 twips each, and its
// high-DPI scaling takes it from there.
inline constexpr int twips_per_pixel = 12;

inline int to_pixels(double twips) {
    return int(std::lround(twips / twips_per_pixel));
}

inline float to_twips(int pixels) {
    return float(pixels * twips_per_pixel);
}

// A control's place in pixels from its place in twips. Both edges are rounded, so controls that
// touch in twips touch on the screen.
inline QRect pixel_rect(int left, int top, int width, int height) {
    const int x = to_pixels(left);
    const int y = to_pixels(top);
    return QRect(x, y, to_pixels(left + width) - x, to_pixels(top + height) - y);
}
