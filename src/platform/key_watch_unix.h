// SPDX-FileCopyrightText: 2026 Velmo-Entwicklerteam
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <QtGlobal>

// One watch on the F12 key: system-wide over X, through the desktop's global shortcuts, or
// within Velmo. Each reports the presses and releases it sees for a KeyPressTracker. The
// watches over X and within Velmo are given the tracker itself; the desktop's is given a
// function to call with each report instead, so that what the desktop sends over the session
// bus (key repeats included) can be followed report by report, apart from any tracker.
class KeyWatch {
public:
    // Which watch reports, as the tracker tells them apart.
    enum Kind : quint8 {
        x11 = 1,
        portal = 2,
        focus = 4,
    };

    virtual ~KeyWatch() = default;

    // Called before each query of the key's state, for a watch that has to ask instead of
    // being told.
    virtual void refresh() {}
};
