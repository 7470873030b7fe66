// SPDX-FileCopyrightText: 2026 Velmo-Entwicklerteam
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <QtGlobal>

// Keeps a key's two bits between queries, from the presses and releases its watchers report: the
// X server's raw key events, the desktop's global shortcuts, Velmo's own key events. The key is
// down while any watcher holds it down, and it has been pressed when it went down from up in
// all of them, so a press that two watchers report, one after the other, counts once. A
// watcher that reports "down" again while it holds the key (a key repeat) adds no press.
//
// The desktop's shortcuts come as signals on the session bus, where a release can go missing
// (a flaky portal, a signal lost). So a hold that only the desktop reported lapses once two
// queries have seen it without news of the key: a release that never came then blocks neither
// the next press from the desktop nor one from another watcher.
class KeyPressTracker {
public:
    enum Watcher : quint8 {
        x11 = 1,
        portal = 2,
        focus = 4,
    };

    void set_down(Watcher watcher, bool down);

    // Gives the state in the form of GetAsyncKeyState and starts a new interval.
    qint16 query();

private:
    quint8 held_by_ = 0; // the watchers that hold the key down
    bool pressed_ = false;
    int portal_quiet_queries_ = 0; // queries that saw the desktop's hold without news of it
};
