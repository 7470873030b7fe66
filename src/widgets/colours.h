// SPDX-FileCopyrightText: 2026 Velmo-Entwicklerteam
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <QColor>
#include <QPalette>

// A colour as Velmo's layout writes it: 0x00BBGGRR (red in the low byte), or 0x800000nn for
// system colour nn, resolved from the palette when drawn.
using LayoutColour = quint32;

namespace colours {
inline constexpr LayoutColour window_text = 0x80000008; // system colour: text in windows
inline constexpr LayoutColour button_face = 0x8000000F; // system colour: face of buttons
inline constexpr LayoutColour button_text = 0x80000012; // system colour: text on buttons
inline constexpr LayoutColour red = 0x000000FF;
inline constexpr LayoutColour today = 0x008080FF; // marks today's weekday button
} // namespace colours

// The colour to draw: a system colour taken from the palette, any other from its bytes.
QColor resolved(LayoutColour colour, const QPalette& palette);
