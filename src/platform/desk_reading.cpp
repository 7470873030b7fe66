// SPDX-FileCopyrightText: 2026 Velmo-Entwicklerteam
// SPDX-License-Identifier: GPL-3.0-or-later

#include "platform/desk_reading.h"

Desk completed_desk(Desk desk) {
    // Filled before the rest, so that front() below has an element.
    if (desk.isEmpty())
        desk.append({QRect(0, 0, 1024, 768), true});
    bool primary_seen = false;
    for (Monitor& monitor : desk) {
        // Keeps just the first mark: false, true, true becomes false, true, false.
        monitor.primary = monitor.primary && !primary_seen;
        primary_seen = primary_seen || monitor.primary;
    }
    if (!primary_seen)
        desk.front().primary = true;
    return desk;
}
