// SPDX-FileCopyrightText: 2026 Velmo-Entwicklerteam
// SPDX-License-Identifier: GPL-3.0-or-later

// The real velmo on a desk of two monitors: Xorg with the dummy driver, no window manager, the
// outputs laid out with xrandr. F12, a later start and the leaving minute put the window at the
// primary's top right; the monitor it stands on switched off, it comes onto the other.
#include "desktop_user.h"
#include "key_driver.h"
#include "later_start.h"
#include "real_velmo.h"
#include "window_watcher.h"
#include "xrandr_desk.h"

#include <QElapsedTimer>
#include <QTest>
#include <optional>

namespace {

const QSize window_size(511, 374);

// F12's place: the primary's right edge less 1,05 × 511 = 536,55 pixels, on its top edge.
QRect recalled_on(const QRect& primary) {
    return QRect(QPoint(qRound(primary.x() + primary.width() - 536.55), primary.y()), window_size);
}

bool move_window(quint32 window, QPoint to) {
    QProcess tool;
    tool.start(QStringLiteral("xdotool"),
               {QStringLiteral("windowmove"), QStringLiteral("--sync"), QString::number(window),
                QString::number(to.x()), QString::number(to.y())});
    return tool.waitForFinished(10000) && tool.exitCode() == 0;
}

} // namespace

class TestSeveralMonitors : public QObject {
    Q_OBJECT

private slots:
    void initTestCase() {
        if (qEnvironmentVariableIsEmpty("DISPLAY") || qEnvironmentVariableIsEmpty("VELMO_BINARY"))
            QSKIP("needs Xorg's dummy driver and $VELMO_BINARY (run through CTest, which gives "
                  "both)");
    }

    void recalled_onto_the_primary_data() {
        QTest::addColumn<XrandrDesk>("desk");
        // Where the window starts: Qt puts it at the desk's top left, and start-up moves it
        // from there only where no monitor lies.
        QTest::addColumn<QPoint>("started");
        // Where the window stands once DUMMY1, the primary, is switched off: wholly on DUMMY0,
        // as near to where it was as that allows. xrandr moves DUMMY0 to the desk's top left
        // when the monitor left of it goes: there the window stands on it already and stays
        // where it is (no place given).
        QTest::addColumn<std::optional<QPoint>>("after_switch_off");
        QTest::newRow("primary on the right")
            << XrandrDesk{QRect(0, 0, 1920, 1080), QRect(1920, 0, 1280, 1024)} << QPoint(0, 0)
            << std::optional(QPoint(1409, 0));
        QTest::newRow("primary left and lower")
            << XrandrDesk{QRect(1280, 0, 1920, 1080), QRect(0, 56, 1280, 1024)} << QPoint(0, 56)
            << std::optional<QPoint>();
        QTest::newRow("a narrow left monitor")
            << XrandrDesk{QRect(0, 0, 1024, 768), QRect(1024, 0, 1280, 1024)} << QPoint(0, 0)
            << std::optional(QPoint(513, 0));
    }
    void recalled_onto_the_primary() {
        QFETCH(XrandrDesk, desk);
        QFETCH(QPoint, started);
        QFETCH(std::optional<QPoint>, after_switch_off);
        const QString failure = desk.lay_out();
        QVERIFY2(failure.isEmpty(), qPrintable(failure));
        const QRect recalled = recalled_on(desk.primary());

        RealVelmo velmo;
        QVERIFY(velmo.prepare_store("[Optionen]\ngeht_h=16\ngeht_min=30\n"));
        // Half a minute before the leaving minute, for F12 and a later start first.
        QElapsedTimer since_start;
        since_start.start();
        QVERIFY(velmo.start(RealVelmo::clock_starting_at(QStringLiteral("2026-12-23 16:29:30"))));
        const RealVelmo::Seen window = velmo.wait_for_window(QStringLiteral("Velmo"));
        QVERIFY2(window.mapped, "no window titled Velmo appeared");
        QTRY_COMPARE_WITH_TIMEOUT(RealVelmo::look_at(window.id).geometry,
                                  QRect(started, window_size), 5000);

        KeyDriver keys;
        QVERIFY(keys.start());
        QCOMPARE(keys.send(QStringLiteral("press F12")), QStringLiteral("done"));
        QTRY_COMPARE_WITH_TIMEOUT(RealVelmo::look_at(window.id).geometry, recalled, 5000);
        QCOMPARE(keys.send(QStringLiteral("release F12")), QStringLiteral("done"));

        // Moved to the other monitor, then called back by a later start.
        QVERIFY(move_window(window.id, desk.other().topLeft() + QPoint(100, 100)));
        QTRY_VERIFY_WITH_TIMEOUT(RealVelmo::look_at(window.id).geometry != recalled, 5000);
        LaterStart later(velmo);
        QVERIFY(later.ended_quietly());
        QTRY_COMPARE_WITH_TIMEOUT(RealVelmo::look_at(window.id).geometry, recalled, 5000);

        // Hidden by the clock there, shown there again at the leaving minute: the place at the
        // showing, before the shakes of the next ticks.
        QVERIFY(DesktopUser::click(window.id, dial_centre));
        QTRY_VERIFY_WITH_TIMEOUT(!RealVelmo::look_at(window.id).mapped, 5000);
        WindowWatcher watcher(window.id);
        QVERIFY(watcher.connected());
        const QList<WindowWatcher::Notice> shown = watcher.watch_until_mapped(60000);
        QVERIFY2(WindowWatcher::ends_mapped(shown), "the leaving minute did not show it");
        QCOMPARE(watcher.place(), recalled.topLeft());

        // The primary switched off under the window, once the shakes of 16:30:01 to 16:30:03
        // are over: wholly onto the other monitor.
        while (since_start.elapsed() < 35000)
            QTest::qWait(100);
        const QRect before = RealVelmo::look_at(window.id).geometry;
        const QString switched = XrandrDesk::switch_off_dummy1();
        QVERIFY2(switched.isEmpty(), qPrintable(switched));
        QTRY_COMPARE_WITH_TIMEOUT(RealVelmo::look_at(window.id).geometry,
                                  QRect(after_switch_off.value_or(before.topLeft()), window_size),
                                  10000);

        velmo.close_cleanly(window.id);
    }
};

QTEST_GUILESS_MAIN(TestSeveralMonitors)
#include "test_several_monitors.moc"
