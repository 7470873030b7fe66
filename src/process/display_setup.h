// SPDX-FileCopyrightText: 2026 Velmo-Entwicklerteam
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <QString>

// What Velmo checks and sets for the window system before the application object exists.

// Velmo is a window; without a display to show it on, it says how to get one instead of
// letting the toolkit fail with its own words. The German line for the error output when no
// display is named; empty when one is, and always where the system has a screen of its own.
QString missing_display_line();

// Settings for the window system that must be made before the application object exists:
// - On a Wayland desktop with Xwayland, Velmo runs as an X11 program: only there may a program
//   place its own window, as the recall to the top right and the shake do. Native Wayland stays
//   the fallback where Xwayland fails, and the user's own choice of platform is kept.
// - Velmo's window repaints a few small pieces (a clock hand) once a second: through shared
//   memory each repaint first waits for the X server to finish with the last one, a round trip
//   that costs more than sending the few pixels over the connection. A value the user has set
//   for QT_XCB_NO_MITSHM stays.
void prepare_window_system();
