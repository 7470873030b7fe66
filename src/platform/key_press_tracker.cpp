// SPDX-FileCopyrightText: 2026 Velmo-Entwicklerteam
// SPDX-License-Identifier: GPL-3.0-or-later

#include "platform/key_press_tracker.h"

#include "platform/platform.h"

void KeyPressTracker::set_down(Watcher watcher, bool down) {
    // Read before the bits change: if x11 (1) holds the key, a portal press makes 3 but no new
    // press.
    const bool was_down = held_by_ != 0;
    if (down)
        held_by_ |= watcher;
    else
        held_by_ &= quint8(~watcher);
    if (!was_down && held_by_ != 0)
        pressed_ = true;
}

qint16 KeyPressTracker::query() {
    quint16 state = 0;
    if (held_by_ != 0)
        state |= key_bits::down;
    if (pressed_)
        state |= key_bits::pressed_since_last_query;
    // A press already released still shows as 0x0001, in one query alone.
    pressed_ = false;
    return qint16(state);
}
