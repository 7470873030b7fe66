// SPDX-FileCopyrightText: 2026 Velmo-Entwicklerteam
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <QString>

// Where the analog clock's three hands lie over the dial picture at a time of day.
// All coordinates are twips in the window's client area, x to the right, y downward.

// The dial picture's place and size, as the image reports them.
struct ImageRect {
    float left, top, width, height;
};

// One hand: (x1, y1) is the fixed end on the dial's centre, (x2, y2) the tip.
struct HandLine {
    float x1, y1, x2, y2;
};

// The hour, minute and second hand.
struct Hands {
    HandLine hour, minute, second;
};

namespace hand_length {
inline constexpr int hour = 430;
inline constexpr int minute = 595;
inline constexpr int second = 595;
} // namespace hand_length

// The three hands for a time of day "HH:MM:SS" over the dial picture `image`.
// Throws Failure::overflow when the centre or the hour angle leaves 16-bit range.
Hands hand_positions(const ImageRect& image, const QString& time_text);
