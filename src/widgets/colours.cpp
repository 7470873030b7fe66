// SPDX-FileCopyrightText: 2026 Velmo-Entwicklerteam
// SPDX-License-Identifier: GPL-3.0-or-later

#include "widgets/colours.h"

namespace {
// Turns a layout colour into a QColor, by palette role if the system flag is set, otherwise byte
// by byte.
constexpr LayoutColour system_flag = 0x80000000;
}

QColor resolved(LayoutColour colour, const QPalette& palette) {
    if (colour & system_flag) {
        switch (colour & 0xFF) {
        case 0x08:
            return palette.color(QPalette::Active, QPalette::Text);
        case 0x0F:
            return palette.color(QPalette::Active, QPalette::Button);
        case 0x12:
            return palette.color(QPalette::Active, QPalette::ButtonText);
        default:
            // System colours without a case of their own are drawn as window text.
            return palette.color(QPalette::Active, QPalette::WindowText);
        }
    }
    // 0x00C0FFFF, for example, gives red 255, green 255 and blue 192.
    return QColor(int(colour & 0xFF), int((colour >> 8) & 0xFF), int((colour >> 16) & 0xFF));
}
