// SPDX-FileCopyrightText: 2026 Velmo-Entwicklerteam
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <QString>

// What Velmo checks and sets for the window system before the application object exists.

// Velmo is a window; when it cannot show one, it says why in German instead of letting the
// toolkit fail with its own words. The sentence, empty when the window can be shown:
// - on Linux, when no display is named (how to get one is part of the sentence);
// - on Windows, when the platform plugin in Velmo's folder (platforms\qwindows.dll) is missing
//   or does not load, which Qt would otherwise meet with an English box of its own.
QString display_problem();

// Settings for the window system that must be made before the application object exists:
// - On a Wayland desktop with Xwayland, Velmo runs as an X11 program: only there may a program
//   place its own window, as the recall to the top right and the shake do. Native Wayland stays
//   the fallback where Xwayland fails, and the user's own choice of platform is kept.
// - Velmo's window repaints a few small pieces (a clock hand) once a second: through shared
//   memory each repaint first waits for the X server to finish with the last one, a round trip
//   that costs more than sending the few pixels over the connection. A value the user has set
//   for QT_XCB_NO_MITSHM stays.
void prepare_window_system();
