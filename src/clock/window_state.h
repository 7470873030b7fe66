// SPDX-FileCopyrightText: 2026 Velmo-Entwicklerteam
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <QtGlobal>

// The window-level variables, 0 when the window is created.
struct WindowVariables {
    qint64 uptime_ms = 0;   // the millisecond count as last read
    qint32 uptime_h = 0;    // whole hours of uptime
    qint32 uptime_min = 0;  // minutes beyond the whole hours
    qint16 alarm_count = 0; // ticks that matched the leaving minute since the last reset
};

// The window as the clock moves it: its place in twips of the screen, its outer size, and
// whether it is seen.
class WindowPlacement {
public:
    virtual ~WindowPlacement() = default;
    virtual float left() const = 0;
    virtual float top() const = 0;
    virtual void set_left(float twips) = 0;
    virtual void set_top(float twips) = 0;
    // Both at once; the move reaches the window system before this returns.
    virtual void move_to(float left, float top) = 0;
    virtual float outer_width() const = 0;
    virtual float outer_height() const = 0;
    virtual void make_visible() = 0;  // shown, nothing else
    // Shown and raised above the others, without taking the keyboard from where the user types;
    // the taskbar marks it.
    virtual void show_in_front() = 0;
    virtual void make_invisible() = 0;
};
