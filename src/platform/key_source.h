// SPDX-FileCopyrightText: 2026 Velmo-Entwicklerteam
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

// One way of watching the F12 key: system-wide over X, through the desktop's global shortcuts,
// or within Velmo. Each tells a KeyPressTracker of the presses and releases it sees.
class KeySource {
public:
    virtual ~KeySource() = default;

    // Called before each query of the key's state, for a watcher that has to ask instead of
    // being told.
    virtual void refresh() {}
};
