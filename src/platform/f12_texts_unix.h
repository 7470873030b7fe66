// SPDX-FileCopyrightText: 2026 Velmo-Entwicklerteam
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "platform/portal_key_state_unix.h"

#include <QString>

// What Velmo says about F12 on a Linux desktop, all in one place.

// Velmo's shortcut as the desktop's settings list it.
QString f12_shortcut_description();

// Why the desktop gives no F12, for the line on stderr; empty while pending or bound. `detail`:
// the name of the portal's error, or who holds F12, where known.
QString portal_problem(PortalKeyState::Outcome outcome, const QString& detail);

// The one line on stderr when the desktop gives no F12 (`problem` from portal_problem()), with
// what the user can do. `on_x11`: Velmo reads F12 from the X server, so that it works while
// any X11 program has the focus, not only Velmo. `on_gnome`: the desktop is GNOME, whose own
// key bindings can start `velmo` instead.
QString portal_problem_line(PortalKeyState::Outcome outcome, const QString& problem, bool on_x11,
                            bool on_gnome);
