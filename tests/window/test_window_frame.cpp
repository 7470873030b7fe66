// SPDX-FileCopyrightText: 2026 Velmo-Entwicklerteam
// SPDX-License-Identifier: GPL-3.0-or-later

// The window under a window manager that frames it (support/frame_wm.py: a title bar of 30 and
// borders of 20 pixels) on a 2400 × 1600 screen: the fit to the screen counts the frame once it
// is known; the recall counts the frame too, also right after a hide and a show; and under a
// window manager that places every new window anew, as openbox does, the window hidden by a
// click on the clock comes back where it was.
#include "desktop_user.h"
#include "later_start.h"
#include "real_velmo.h"

#include <QTest>

namespace {

constexpr int title_bar = 30;
constexpr int border = 20;
// Where the recall puts the window: its frame, 551 pixels wide, at 2400 − 1.05 × 551 = 1821.45
// and at the top; the window inside it.
const QPoint recalled(1821 + border, title_bar);

// frame_wm.py, running until the case ends.
class FrameManager {
public:
    bool start(const QStringList& arguments) {
        process_.start(QStringLiteral(VELMO_TEST_SUPPORT_DIR "/frame_wm.py"), arguments);
        if (!process_.waitForStarted(10000))
            return false;
        return QTest::qWaitFor([this] { return process_.canReadLine(); }, 20000) &&
               process_.readLine() == QByteArray("ready\n");
    }
    ~FrameManager() {
        process_.kill();
        process_.waitForFinished(10000);
    }

private:
    QProcess process_;
};

// Frames at 100, 100 and each new one 60 pixels further right and down.
QStringList placing_anew() {
    return {QString::number(title_bar), QString::number(border), QStringLiteral("100"),
            QStringLiteral("100"), QStringLiteral("60")};
}

} // namespace

class TestWindowFrame : public QObject {
    Q_OBJECT

private slots:
    void frame_is_pulled_onto_the_screen() {
        // The frame is 551 × 424; placed at 1859, 1186 it ends 10 pixels beyond the right and the
        // bottom edge, while the window inside it lies on the screen.
        FrameManager manager;
        QVERIFY(manager.start({QString::number(title_bar), QString::number(border),
                               QStringLiteral("1859"), QStringLiteral("1186")}));

        RealVelmo velmo;
        QVERIFY(velmo.start());
        const RealVelmo::Seen window = velmo.wait_for_window(QStringLiteral("Velmo"));
        QVERIFY(window.mapped);
        // Frame pulled up and left until its bottom and right edges lie on the screen's.
        const QPoint inside(2400 - 511 - 2 * border + border,
                            1600 - 374 - title_bar - border + title_bar);
        QTRY_COMPARE_WITH_TIMEOUT(RealVelmo::look_at(window.id).geometry.topLeft(), inside, 5000);

        velmo.close_cleanly(window.id);
    }

    // Later starts call the window back, the first right after a hide and each further one right
    // after the show of the one before: each time to the same place, the frame counted.
    void recall_right_after_a_hide_and_a_show() {
        FrameManager manager;
        QVERIFY(manager.start(placing_anew()));
        RealVelmo velmo;
        QVERIFY(velmo.start());
        const RealVelmo::Seen window = velmo.wait_for_window(QStringLiteral("Velmo"));
        QVERIFY(window.mapped);
        QVERIFY(DesktopUser::click(window.id, dial_centre));
        QTRY_VERIFY_WITH_TIMEOUT(!RealVelmo::look_at(window.id).mapped, 5000);

        for (int start = 1; start <= 3; ++start) {
            LaterStart later(velmo);
            QVERIFY2(later.ended_quietly(), qPrintable(later.errors()));
            QTRY_VERIFY_WITH_TIMEOUT(RealVelmo::look_at(window.id).mapped, 3000);
            QTRY_COMPARE_WITH_TIMEOUT(RealVelmo::look_at(window.id).geometry.topLeft(), recalled,
                                      3000);
        }
        velmo.close_cleanly(window.id);
    }

    // The wall clock of velmo alone starts at 16:29:55 and runs; the leaving time is 16:30. Other
    // windows open meanwhile, so the window manager would put a new window elsewhere.
    void leaving_minute_brings_the_window_back_where_it_was() {
        FrameManager manager;
        QVERIFY(manager.start(placing_anew()));
        RealVelmo velmo;
        QVERIFY(velmo.prepare_store("[Optionen]\ngeht_h=16\ngeht_min=30\n"));
        QVERIFY(velmo.start(RealVelmo::clock_starting_at(QStringLiteral("2026-12-23 16:29:55"))));
        const RealVelmo::Seen window = velmo.wait_for_window(QStringLiteral("Velmo"));
        QVERIFY(window.mapped);
        const QPoint home = window.geometry.topLeft();
        QCOMPARE(home, QPoint(100 + border, 100 + title_bar));
        QVERIFY(DesktopUser::click(window.id, dial_centre));
        QTRY_VERIFY_WITH_TIMEOUT(!RealVelmo::look_at(window.id).mapped, 5000);

        QTRY_VERIFY_WITH_TIMEOUT(RealVelmo::look_at(window.id).mapped, 10000);
        QCOMPARE(RealVelmo::look_at(window.id).geometry.topLeft(), home);
        // Also once the shakes are over.
        QTest::qWait(3500);
        QCOMPARE(RealVelmo::look_at(window.id).geometry.topLeft(), home);

        velmo.close_cleanly(window.id);
    }
};

QTEST_GUILESS_MAIN(TestWindowFrame)
#include "test_window_frame.moc"
