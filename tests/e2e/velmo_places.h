// SPDX-FileCopyrightText: 2026 Velmo-Entwicklerteam
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "widgets/twips.h"

#include <QPoint>
#include <QRect>

// Where a user finds Velmo's controls: the middle of each, in pixels of the window's client
// area, from its place in twips as the window is laid out.
namespace velmo_places {

struct TwipsRect {
    int left, top, width, height;
};

inline QPoint middle(TwipsRect control, TwipsRect frame = {0, 0, 0, 0}) {
    const QPoint origin = pixel_rect(frame.left, frame.top, frame.width, frame.height).topLeft();
    return pixel_rect(control.left, control.top, control.width, control.height)
        .translated(origin)
        .center();
}

inline constexpr TwipsRect Frame1{105, 240, 2415, 1095};
inline constexpr TwipsRect Frame2{4200, 240, 1815, 1095};
inline constexpr TwipsRect Frame3{2835, 1560, 3135, 2775};

inline QPoint Label1() {
    return middle({60, 405, 825, 255}, Frame1);
}
inline QPoint Label2() {
    return middle({60, 765, 825, 255}, Frame1);
}
inline QPoint kommt_h() {
    return middle({840, 360, 615, 315}, Frame1);
}
inline QPoint kommt_min() {
    return middle({1560, 360, 735, 315}, Frame1);
}
inline QPoint geht_h() {
    return middle({840, 720, 615, 315}, Frame1);
}
inline QPoint geht_min() {
    return middle({1560, 720, 735, 315}, Frame1);
}
inline QPoint Kalmor() {
    return middle({1200, 720, 255, 285}, Frame2);
}
inline QPoint cmd_calc() {
    return middle({105, 1470, 2415, 375});
}
inline QPoint lblDel() {
    return middle({120, 210, 945, 210}, Frame3);
}
inline QPoint cmd_addi() {
    return middle({720, 2400, 375, 255}, Frame3);
}
inline QPoint imgClock() {
    return middle({216, 2100, 1764, 1764});
}

} // namespace velmo_places
