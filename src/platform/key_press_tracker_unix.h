// SPDX-FileCopyrightText: 2026 Velmo-Entwicklerteam
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "platform/key_watch_unix.h"

// Keeps a key's two bits between queries, from the presses and releases its watches report: the
// X server's raw key events, the desktop's global shortcuts, Velmo's own key events. The key is
// down while any watch holds it down, and it has been pressed when it went down from up in
// all of them, so a press that two watches report, one after the other, counts once. A
// watch that reports "down" again while it holds the key (a key repeat) adds no press.
//
// The desktop's shortcuts come as signals on the session bus, where a release can go missing
// (a flaky portal, a signal lost). So a hold that only the desktop reported lapses once two
// queries have seen it without news of the key: a release that never came then blocks neither
// the next press from the desktop nor one from another watch.
class KeyPressTracker {
public:
    void set_down(KeyWatch::Kind watch, bool down);

    // Gives the state in the form of GetAsyncKeyState and starts a new interval.
    qint16 query();

private:
    quint8 held_by_ = 0; // the watches that hold the key down
    bool pressed_ = false;
    int portal_quiet_queries_ = 0; // queries that saw the desktop's hold without news of it
};
