// SPDX-FileCopyrightText: 2026 Velmo-Entwicklerteam
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <QList>
#include <QRect>

// One monitor of the desk: its whole area (panels and task bars included) at its place on the
// desk, in device-independent pixels, and whether it is the primary monitor. On Windows the
// primary's top left is 0,0 and a monitor left of it or above it has negative coordinates; on
// X11 the desk's top left is 0,0 and the primary may lie anywhere on it.
struct Monitor {
    QRect area;
    bool primary = false;
    friend bool operator==(const Monitor&, const Monitor&) = default;
};

// The monitors as the platform reports them: never empty, exactly one of them the primary.
using Desk = QList<Monitor>;
