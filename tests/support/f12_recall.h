// SPDX-FileCopyrightText: 2026 Velmo-Entwicklerteam
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <QtGlobal>

// F12's key state as a query gives it (bit 15: down now, bit 0: pressed since the previous
// query), and whether it recalls the window: only "down and pressed since", nothing else.
struct F12State {
    const char* name;
    quint16 key_state;
    bool recalls;
};

inline constexpr F12State f12_states[] = {
    {"down and pressed since", 0x8001, true},
    {"held since before", 0x8000, false},
    {"pressed and let go since", 0x0001, false},
    {"up", 0x0000, false},
    {"all bits", 0xFFFF, false},
    {"other low bits", 0x8003, false},
};

// Where the recall puts the window's left edge, in twips, to the last bit of the single-precision
// result: 1,05 window widths left of the screen's right edge (`left`). The window goes there
// (`recalled`) unless that lies left of the screen's left edge: a window too wide for the rule
// keeps its left edge on the screen's, never on a monitor beside it.
struct RecallPlace {
    const char* name;
    float screen_width;
    float window_width;
    double left;
    double recalled;
};

inline constexpr RecallPlace recall_places[] = {
    {"28800 screen", 28800.0f, 6132.0f, 22361.400390625, 22361.400390625},
    {"19200 screen", 19200.0f, 6132.0f, 12761.400390625, 12761.400390625},
    {"whole result", 28800.0f, 6000.0f, 22500.0, 22500.0},
    {"screen narrower than window", 6000.0f, 6132.0f, -438.6000061035156, 0.0},
};
