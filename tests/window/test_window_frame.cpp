// SPDX-FileCopyrightText: 2026 Velmo-Entwicklerteam
// SPDX-License-Identifier: GPL-3.0-or-later

// The fit to the screen counts the window manager's frame once it is known: in a real X server
// with a small window manager (support/frame_wm.py) that frames the window with a title bar of 30
// and borders of 20 pixels and places the frame so that only the borders lie beyond the screen
// (2400 × 1600).
#include "real_velmo.h"

#include <QTest>

namespace {

constexpr int title_bar = 30;
constexpr int border = 20;

} // namespace

class TestWindowFrame : public QObject {
    Q_OBJECT

private slots:
    void frame_is_pulled_onto_the_screen() {
        // The frame is 551 × 424; placed at 1859, 1186 it ends 10 pixels beyond the right and the
        // bottom edge, while the window inside it lies on the screen.
        QProcess manager;
        manager.start(QStringLiteral(VELMO_TEST_SUPPORT_DIR "/frame_wm.py"),
                      {QString::number(title_bar), QString::number(border), QStringLiteral("1859"),
                       QStringLiteral("1186")});
        QVERIFY(manager.waitForStarted(10000));
        QTRY_VERIFY_WITH_TIMEOUT(manager.canReadLine(), 20000);
        QCOMPARE(manager.readLine(), QByteArray("ready\n"));

        RealVelmo velmo;
        QVERIFY(velmo.start());
        const RealVelmo::Seen window = velmo.wait_for_window(QStringLiteral("Velmo"));
        QVERIFY(window.mapped);
        // Frame pulled up and left until its bottom and right edges lie on the screen's.
        const QPoint inside(2400 - 511 - 2 * border + border,
                            1600 - 374 - title_bar - border + title_bar);
        QTRY_COMPARE_WITH_TIMEOUT(RealVelmo::look_at(window.id).geometry.topLeft(), inside, 5000);

        velmo.close_cleanly(window.id);
        manager.kill();
        manager.waitForFinished(10000);
    }
};

QTEST_GUILESS_MAIN(TestWindowFrame)
#include "test_window_frame.moc"
