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

// Settings for the window system that must be made before the application object exists.
// Velmo's window repaints a few small pieces (a clock hand) once a second: through shared memory
// each repaint first waits for the X server to finish with the last one, a round trip that
// costs more than sending the few pixels over the connection. A value the user has set for
// QT_XCB_NO_MITSHM stays.
void prepare_window_system();
