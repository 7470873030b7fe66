// SPDX-FileCopyrightText: 2026 Velmo-Entwicklerteam
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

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
    virtual void make_visible() = 0; // shown, nothing else
    // Shown and raised above the others, without taking the keyboard from where the user types;
    // the taskbar marks it.
    virtual void show_in_front() = 0;
    virtual void make_invisible() = 0;
};
