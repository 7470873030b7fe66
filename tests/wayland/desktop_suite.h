// SPDX-FileCopyrightText: 2026 Velmo-Entwicklerteam
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

// The real velmo on a Wayland desktop, each desktop in a headless session of its own
// (kde_session.py, gnome_session.py) with Xwayland and the desktop portals: the cases every
// desktop passes, for a suite of one desktop's (test_kde_desktop.cpp, test_gnome_desktop.cpp),
// which adds the cases of its own. Velmo runs on the desktop's Xwayland; hidden by a click on
// the clock, it comes back in front of a native Wayland window that has the focus, through F12
// and at the leaving minute, which leaves the keyboard where the user types and asks for
// attention instead. What the desktop itself shows counts, not what velmo asked for.
#include "desktop.h"
#include "real_velmo.h"
#include "session_programs.h"

#include <QObject>
#include <QProcessEnvironment>
#include <QRect>

class DesktopSuite : public QObject {
    Q_OBJECT

protected:
    virtual Desktop& desktop() = 0;

    // A click on the clock hides velmo; then the user turns to a native Wayland program that
    // fills the screen, has the focus and gets what the user types.
    void hide_and_focus_native(const RealVelmo::Seen& window, NativeWindow& native);
    void hide(const RealVelmo::Seen& window);
    // Back at the top right of the primary monitor, in front of the native window.
    void expect_recalled(const RealVelmo::Seen& window);
    bool at_top_right(const QRect& frame);
    bool at_top(const QRect& frame);
    // Velmo's environment without a session bus, where no global shortcuts are.
    static QProcessEnvironment without_session_bus(const RealVelmo& velmo);

private slots:
    void initTestCase();
    // A case that failed half-way leaves no key down and nothing given for the next.
    void cleanup();

    void f12_through_the_portal();
    void later_start_right_after_a_hide_and_a_show();
    void leaving_minute_over_a_native_window();
    void without_a_session_bus();

private:
    void expect_in_front_of_native();

    SessionMonitors monitors_;
};
