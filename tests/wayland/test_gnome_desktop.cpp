// SPDX-FileCopyrightText: 2026 Velmo-Entwicklerteam
// SPDX-License-Identifier: GPL-3.0-or-later

// The real velmo on a GNOME desktop: gnome-shell on outputs of 1920 × 1080 (one, or two side by
// side) with Xwayland, gnome-settings-daemon's key bindings and the desktop portals
// (gnome_session.py). The cases of every desktop (desktop_suite.h), and one of GNOME's own
// settings: F12 given to the command velmo, which recalls the running window by a later start.
#include "desktop_suite.h"
#include "gnome_desktop.h"

#include <QTest>

class TestGnomeDesktop : public DesktopSuite {
    Q_OBJECT

private slots:
    // This velmo has no session bus, so that F12 cannot come through the portal instead.
    void f12_through_a_custom_key_binding() {
        RealVelmo velmo;
        QVERIFY(velmo.start(velmo_environment(without_session_bus(velmo))));
        const RealVelmo::Seen window = placed(velmo.wait_for_window(QStringLiteral("Velmo")));
        QVERIFY2(window.mapped, "no window titled Velmo appeared on Xwayland");
        QVERIFY(gnome_.give_f12_to_the_command(velmo));
        NativeWindow native;
        hide_and_focus_native(window, native);
        if (QTest::currentTestFailed())
            return;

        QVERIFY(gnome_.key(Desktop::Key::f12, true));
        QTest::qWait(100);
        QVERIFY(gnome_.key(Desktop::Key::f12, false));
        expect_recalled(window);
        velmo.close_cleanly(window.id);
    }

protected:
    Desktop& desktop() override { return gnome_; }

private:
    GnomeDesktop gnome_;
};

QTEST_GUILESS_MAIN(TestGnomeDesktop)
#include "test_gnome_desktop.moc"
