// SPDX-FileCopyrightText: 2026 Velmo-Entwicklerteam
// SPDX-License-Identifier: GPL-3.0-or-later

#include "platform/key_press_tracker_unix.h"

#include "platform/platform.h"

namespace {

// Queries a hold of the desktop's outlives without news: one to show it down at the tick after
// its press, one more for the other watch's report of the same press, a tick later.
constexpr int portal_hold_queries = 2;

} // namespace

void KeyPressTracker::set_down(KeyWatch::Kind watch, bool down) {
    const bool was_down = held_by_ != 0;
    if (down)
        held_by_ |= watch;
    else
        held_by_ &= quint8(~watch);
    if (watch == KeyWatch::portal)
        portal_quiet_queries_ = 0;
    if (!was_down && held_by_ != 0)
        pressed_ = true;
}

qint16 KeyPressTracker::query() {
    quint16 state = 0;
    if (held_by_ != 0)
        state |= key_bits::down;
    if (pressed_)
        state |= key_bits::pressed_since_last_query;
    pressed_ = false;
    if ((held_by_ & KeyWatch::portal) && ++portal_quiet_queries_ >= portal_hold_queries)
        held_by_ &= quint8(~KeyWatch::portal);
    return qint16(state);
}
