// SPDX-FileCopyrightText: 2026 Velmo-Entwicklerteam
// SPDX-License-Identifier: GPL-3.0-or-later

// The real velmo in an X server of its own (Xvfb, no window manager, a 2400 × 1600 screen): the
// click on the clock hides the window, F12 held over a tick brings it back to the top right,
// and under a faked wall clock the leaving minute shows the window and shakes it.
#include "desktop_user.h"
#include "key_driver.h"
#include "real_velmo.h"
#include "window_watcher.h"

#include <QDeadlineTimer>
#include <QElapsedTimer>
#include <QSettings>
#include <QTest>
#include <QTime>

namespace {

// Where F12 puts the window: 2400 − 1.05 × 511 = 1863.45 pixels from the left, at the top.
const QRect recalled(1863, 0, 511, 374);

// Velmo ticks just after each change of the wall clock's second; the middle of a second is far
// from any tick.
void wait_for_middle_of_second() {
    while (QTime::currentTime().msec() < 400 || QTime::currentTime().msec() > 600)
        QTest::qSleep(10);
}

} // namespace

class TestClockX11 : public QObject {
    Q_OBJECT

private slots:
    void initTestCase() {
        if (qEnvironmentVariableIsEmpty("DISPLAY") || qEnvironmentVariableIsEmpty("VELMO_BINARY"))
            QSKIP("needs an X server and $VELMO_BINARY (run through CTest, which gives both)");
    }

    void click_hides_and_f12_brings_back() {
        RealVelmo velmo;
        QVERIFY(velmo.start());
        const RealVelmo::Seen window = velmo.wait_for_window(QStringLiteral("Velmo"));
        QVERIFY2(window.mapped, "no window titled Velmo appeared");

        QVERIFY(DesktopUser::click(window.id, dial_centre));
        QTRY_VERIFY_WITH_TIMEOUT(!RealVelmo::look_at(window.id).mapped, 5000);

        KeyDriver keys;
        QVERIFY(keys.start());
        // Pressed and let go between two ticks: the tick finds the key up.
        wait_for_middle_of_second();
        QCOMPARE(keys.send(QStringLiteral("press F12")), QStringLiteral("done"));
        QCOMPARE(keys.send(QStringLiteral("release F12")), QStringLiteral("done"));
        QTest::qWait(1500);
        QVERIFY(!RealVelmo::look_at(window.id).mapped);

        // Held down over a tick.
        QCOMPARE(keys.send(QStringLiteral("press F12")), QStringLiteral("done"));
        QTRY_VERIFY_WITH_TIMEOUT(RealVelmo::look_at(window.id).mapped, 3000);
        QCOMPARE(keys.send(QStringLiteral("release F12")), QStringLiteral("done"));
        QCOMPARE(RealVelmo::look_at(window.id).geometry, recalled);

        velmo.close_cleanly(window.id);
    }

    // The wall clock of velmo alone starts at 16:29:56 and runs; the leaving time is 16:30.
    void leaving_minute_under_a_faked_clock() {
        RealVelmo velmo;
        QVERIFY(velmo.prepare_store("[Optionen]\ngeht_h=16\ngeht_min=30\n"));
        const QProcessEnvironment faked =
            RealVelmo::clock_starting_at(QStringLiteral("2026-12-23 16:29:56"));
        QElapsedTimer since_start;
        since_start.start();
        QVERIFY(velmo.start(faked));
        const RealVelmo::Seen window = velmo.wait_for_window(QStringLiteral("Velmo"));
        QVERIFY2(window.mapped, "no window titled Velmo appeared");

        QVERIFY(DesktopUser::click(window.id, dial_centre));
        QTRY_VERIFY_WITH_TIMEOUT(!RealVelmo::look_at(window.id).mapped, 5000);

        WindowWatcher watcher(window.id);
        QVERIFY(watcher.connected());
        const QList<WindowWatcher::Notice> before = watcher.watch_until_mapped(10000);
        QVERIFY2(WindowWatcher::ends_mapped(before), "the window did not come back");
        // Not before 16:30:00, four seconds after the start.
        QVERIFY2(since_start.elapsed() >= 3500, qPrintable(QString::number(since_start.elapsed())));
        const qint64 mapped_at = before.last().ms;
        const QPoint home = watcher.place();

        // The ticks one to five seconds after the one that showed the window: the first three of
        // them shake it, one after the other; the fourth and fifth leave it be. How the moves
        // are paced is test_alarm_clock's (on the platform's steady clock), how long a shake
        // takes on a real machine bench/run's.
        const QList<WindowWatcher::Notice> after =
            watcher.watch(5600, [](const WindowWatcher::Notice&) { return false; });
        const QList<QPair<qint64, qint64>> runs = shakes(after, home, false);
        QCOMPARE(runs.size(), 3);
        qint64 previous_end = mapped_at;
        for (int i = 0; i < runs.size(); ++i) {
            QVERIFY2(runs[i].first > previous_end,
                     qPrintable(QStringLiteral("shake %1 began %2 ms before the one before ended")
                                    .arg(i)
                                    .arg(previous_end - runs[i].first)));
            previous_end = runs[i].second;
        }
        QList<QPoint> places;
        for (const WindowWatcher::Notice& notice : after) {
            QVERIFY(notice.kind != WindowWatcher::Notice::unmapped);
            if (notice.kind == WindowWatcher::Notice::placed)
                places.append(notice.place);
        }
        QVERIFY(!places.isEmpty());
        QCOMPARE(places.last(), home);
        QCOMPARE(watcher.place(), home);
        QVERIFY(RealVelmo::look_at(window.id).mapped);

        velmo.close_cleanly(window.id);
    }

    // Another program has the keyboard while the leaving minute comes: velmo shows itself and
    // asks for attention, but what the user types goes on into the other program.
    void alarm_leaves_the_keyboard_where_the_user_types() {
        RealVelmo velmo;
        QVERIFY(velmo.prepare_store("[Optionen]\nkommt_h=8\ngeht_h=16\ngeht_min=30\n"));
        QVERIFY(velmo.start(RealVelmo::clock_starting_at(QStringLiteral("2026-12-23 16:29:55"))));
        const RealVelmo::Seen window = velmo.wait_for_window(QStringLiteral("Velmo"));
        QVERIFY(window.mapped);
        QCOMPARE(RealVelmo::x11({QStringLiteral("urgent"), QString::number(window.id)}),
                 QStringList{QStringLiteral("calm\n")});

        // The other program: a velmo on a store of its own, with the real time.
        RealVelmo other;
        QVERIFY(other.start());
        QStringList titled;
        QTRY_VERIFY_WITH_TIMEOUT(
            (titled = RealVelmo::x11({QStringLiteral("titled"), QStringLiteral("Velmo")})).size() ==
                2,
            20000);
        titled.removeAll(QString::number(window.id));
        titled.removeAll(QString::number(window.id) + u'\n');
        QCOMPARE(titled.size(), 1);
        const quint32 other_window = titled.first().trimmed().toUInt();
        QVERIFY(DesktopUser::give_focus(other_window));

        // Typing on through the first ticks of the leaving minute.
        const QDeadlineTimer until(7000);
        bool urgent = false;
        while (!until.hasExpired()) {
            QCOMPARE(DesktopUser::focus_window(), other_window);
            QVERIFY(DesktopUser::type(QStringLiteral("1")));
            urgent =
                urgent ||
                RealVelmo::x11({QStringLiteral("urgent"), QString::number(window.id)}).value(0) ==
                    QStringLiteral("urgent\n");
            QTest::qWait(150);
        }
        QVERIFY2(urgent, "the window never asked for attention");
        QCOMPARE(DesktopUser::focus_window(), other_window);

        // Turned to, it asks no more.
        QVERIFY(DesktopUser::give_focus(window.id));
        QTRY_COMPARE_WITH_TIMEOUT(
            RealVelmo::x11({QStringLiteral("urgent"), QString::number(window.id)}),
            QStringList{QStringLiteral("calm\n")}, 5000);
        // With the keyboard, it keeps it over the next ticks of the minute and asks nothing.
        QTest::qWait(2500);
        QCOMPARE(DesktopUser::focus_window(), window.id);
        QCOMPARE(RealVelmo::x11({QStringLiteral("urgent"), QString::number(window.id)}),
                 QStringList{QStringLiteral("calm\n")});

        velmo.close_cleanly(window.id);
        QCOMPARE(QSettings(velmo.store_path(), QSettings::IniFormat)
                     .value(QStringLiteral("Optionen/kommt_h"))
                     .toString(),
                 QStringLiteral("8"));
        other.process.terminate();
        QVERIFY(other.wait_for_end());
    }
};

QTEST_GUILESS_MAIN(TestClockX11)
#include "test_clock_x11.moc"
