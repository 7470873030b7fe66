// SPDX-FileCopyrightText: 2026 Velmo-Entwicklerteam
// SPDX-License-Identifier: GPL-3.0-or-later

#include "window/window_frame.h"

// Takes each margin as the distance between matching edges: a window at 10,30 in a frame at 6,6
// has left 4, top 24.
QMargins reported_frame_margins(const QRect& window, const QRect& frame, const QMargins& known) {
    if (frame == window || !frame.contains(window))
        return known;
    return QMargins(window.left() - frame.left(), window.top() - frame.top(),
                    frame.right() - window.right(), frame.bottom() - window.bottom());
}
