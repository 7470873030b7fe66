// SPDX-FileCopyrightText: 2026 Velmo-Entwicklerteam
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

class QWindow;

// Sends what the window asked of the window system (a move, say) at once, instead of when the
// event loop next runs, so that each step of the shake is seen.
void flush_window_system();

// Sets or clears the urgency hint of the window (X11's WM_HINTS), which taskbars show as a
// window that asks for attention; Qt's own alert goes only through the window manager. Nothing
// elsewhere.
void set_urgency_hint(QWindow* window, bool urgent);

// Keeps the window above the other windows, without the keyboard, or lets it go back among them
// (EWMH's _NET_WM_STATE_ABOVE, asked of the window manager). Window managers that stack a
// window shown again below the one with the focus (mutter) keep it in front this way. Nothing
// elsewhere.
void keep_above_others(QWindow* window, bool above);
