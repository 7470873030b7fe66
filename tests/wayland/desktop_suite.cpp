// SPDX-FileCopyrightText: 2026 Velmo-Entwicklerteam
// SPDX-License-Identifier: GPL-3.0-or-later

#include "desktop_suite.h"

#include "later_start.h"
#include "settable_clock.h"
#include "window_watcher.h"

#include <QDate>
#include <QTest>
#include <QTime>
#include <future>
#include <optional>

namespace {

QString frame_text(const QRect& frame) {
    return QStringLiteral("Velmo at %1,%2 %3×%4")
        .arg(frame.x())
        .arg(frame.y())
        .arg(frame.width())
        .arg(frame.height());
}

// The lines velmo wrote on stderr that are its own.
QStringList velmo_lines(const QString& written) {
    return written.split(QLatin1Char('\n'), Qt::SkipEmptyParts).filter(QStringLiteral("velmo:"));
}

// A moment of the day on which the leaving-minute case plays.
QDateTime on_the_day(const QString& time) {
    return QDateTime(QDate(2026, 12, 23), QTime::fromString(time, QStringLiteral("HH:mm:ss")));
}

// Whether the window came back to `home` right after the last move away from it up to `end`,
// the last move of a shake.
bool home_after(const QList<WindowWatcher::Notice>& places, QPoint home, qint64 end) {
    qsizetype last = -1;
    for (qsizetype i = 0; i < places.size(); ++i) {
        if (places[i].place != home && places[i].ms <= end)
            last = i;
    }
    return last >= 0 && last + 1 < places.size() && places[last + 1].place == home;
}

} // namespace

void DesktopSuite::initTestCase() {
    QStringList needed = {QStringLiteral("WAYLAND_DISPLAY"), QStringLiteral("DISPLAY"),
                          QStringLiteral("VELMO_BINARY"), QStringLiteral("VELMO_NATIVE_WINDOW"),
                          QStringLiteral("VELMO_SESSION_OUTPUTS")};
    needed += desktop().session_variables();
    for (const QString& name : needed) {
        if (qEnvironmentVariableIsEmpty(qPrintable(name)))
            QSKIP(qPrintable(
                QStringLiteral("needs %1 (run through CTest)").arg(desktop().session())));
    }
    // Velmo chooses its platform itself.
    QVERIFY(qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"));
    QVERIFY(desktop().start());
    QVERIFY2(desktop().look(), "the desktop tells nothing of its windows");
    // Each of the session's outputs is a monitor of its own to velmo.
    monitors_ = SessionMonitors::read();
    QCOMPARE(monitors_.areas.size(), qEnvironmentVariableIntValue("VELMO_SESSION_OUTPUTS"));
}

void DesktopSuite::cleanup() {
    desktop().key(Desktop::Key::f12, false);
    QVERIFY(desktop().forget_settings());
}

// F12 from the desktop's global shortcuts, held over a tick, brings velmo back to the top right
// in front of the native window, without a word. Where the desktop offers no global shortcuts
// (GNOME up to 47), velmo's one line says what the user can do instead.
void DesktopSuite::f12_through_the_portal() {
    const bool offered = desktop().offers_global_shortcuts();
    if (offered)
        QVERIFY(desktop().give_f12_through_the_portal());
    RealVelmo velmo;
    QVERIFY(velmo.start(velmo_environment(), QProcess::SeparateChannels));
    const RealVelmo::Seen window = placed(velmo.wait_for_window(QStringLiteral("Velmo")));
    QVERIFY2(window.mapped, "no window titled Velmo appeared on Xwayland");
    NativeWindow native;
    hide_and_focus_native(window, native);
    if (QTest::currentTestFailed())
        return;

    QString said;
    if (offered) {
        QVERIFY(desktop().key(Desktop::Key::f12, true));
        const bool recalled =
            QTest::qWaitFor([&] { return RealVelmo::look_at(window.id).mapped; }, 3000);
        said += QString::fromUtf8(velmo.process.readAllStandardError());
        QVERIFY2(recalled, qPrintable(QStringLiteral("F12 did not recall the window; ") +
                                      desktop().look().value_or(Desk{}).seen() +
                                      QStringLiteral("; velmo said: ") + said));
        QVERIFY(desktop().key(Desktop::Key::f12, false));
        expect_recalled(window);
    } else {
        QTRY_VERIFY_WITH_TIMEOUT((said += QString::fromUtf8(velmo.process.readAllStandardError()))
                                     .contains(QStringLiteral("„velmo“")),
                                 10000);
    }
    velmo.close_cleanly(window.id);
    said += QString::fromUtf8(velmo.process.readAllStandardError());
    // Nothing false: where the portal gave F12, not a word; elsewhere one line.
    QCOMPARE(velmo_lines(said).size(), offered ? 0 : 1);
}

// A later start calls the window back as F12 does, first right after a hide, then right after
// the show of the start before: to the top right each time, whatever frame Qt reports just
// after the show.
void DesktopSuite::later_start_right_after_a_hide_and_a_show() {
    // Else the desktop's question about F12 may cover the clock before the click that hides.
    QVERIFY(desktop().give_f12_through_the_portal());
    RealVelmo velmo;
    QVERIFY(velmo.start(velmo_environment()));
    const RealVelmo::Seen window = placed(velmo.wait_for_window(QStringLiteral("Velmo")));
    QVERIFY2(window.mapped, "no window titled Velmo appeared on Xwayland");
    hide(window);
    if (QTest::currentTestFailed())
        return;

    for (int start = 1; start <= 3; ++start) {
        LaterStart later(velmo);
        QVERIFY2(later.ended_quietly(), qPrintable(later.errors()));
        QTRY_VERIFY_WITH_TIMEOUT(RealVelmo::look_at(window.id).mapped, 3000);
        const QRect frame = desktop().velmo_frame(placed(RealVelmo::look_at(window.id)));
        QVERIFY2(at_top_right(frame),
                 qPrintable(QStringLiteral("start %1: ").arg(start) + frame_text(frame)));
    }
    velmo.close_cleanly(window.id);
}

// The leaving minute (16:30) comes while the user works in the native window: velmo's wall
// clock starts long before it and is set to two seconds before it once the native window has
// the focus. Velmo comes back in front of the native window, which keeps the keyboard, asks
// for attention over the ticks of the minute, shakes on the next three ticks, each time back
// where it began, and stays where it was hidden.
void DesktopSuite::leaving_minute_over_a_native_window() {
    QVERIFY(desktop().give_f12_through_the_portal());
    RealVelmo velmo;
    QVERIFY(velmo.prepare_store("[Optionen]\ngeht_h=16\ngeht_min=30\n"));
    SettableClock clock;
    QVERIFY(clock.set(on_the_day(QStringLiteral("16:00:00"))));
    QVERIFY(velmo.start(velmo_environment(clock.environment())));
    const RealVelmo::Seen window = placed(velmo.wait_for_window(QStringLiteral("Velmo")));
    QVERIFY2(window.mapped, "no window titled Velmo appeared on Xwayland");
    const QRect hidden_at = desktop().velmo_frame(window);
    NativeWindow native;
    hide_and_focus_native(window, native);
    if (QTest::currentTestFailed())
        return;

    WindowWatcher watcher(window.id);
    QVERIFY(watcher.connected());
    QVERIFY(clock.set(on_the_day(QStringLiteral("16:29:58"))));
    const QList<WindowWatcher::Notice> until_shown = watcher.watch_until_mapped(30000);
    QVERIFY2(WindowWatcher::ends_mapped(until_shown),
             "the window did not come back at the leaving minute");

    // The next ticks, watched on a thread of their own while the desktop is asked what it
    // shows; the fourth leaves the window be.
    std::future<QList<WindowWatcher::Notice>> ticks =
        std::async(std::launch::async, [&watcher] { return watcher.watch(4600); });
    const QPoint home = RealVelmo::look_at(window.id).geometry.topLeft();
    for (int look = 0; look < 3 && !QTest::currentTestFailed(); ++look) {
        QTest::qWait(look == 0 ? 300 : 1000);
        expect_in_front_of_native();
    }
    const QList<WindowWatcher::Notice> moves = places(ticks.get(), true);
    if (QTest::currentTestFailed())
        return;

    const QList<QPair<qint64, qint64>> runs = shakes(moves, home, true);
    QString seen;
    for (const auto& run : runs)
        seen += QStringLiteral(" %1-%2").arg(run.first).arg(run.second);
    QVERIFY2(runs.size() == 3, qPrintable(QStringLiteral("shakes at") + seen));
    for (qsizetype i = 0; i < runs.size(); ++i) {
        // Paced over the tick, not all at once.
        QVERIFY2(runs[i].second - runs[i].first > 250,
                 qPrintable(QStringLiteral("shakes at") + seen));
        QVERIFY2(home_after(moves, home, runs[i].second),
                 qPrintable(QStringLiteral("shake %1 did not end where it began").arg(i)));
    }
    QCOMPARE(moves.last().place, home);
    QCOMPARE(RealVelmo::look_at(window.id).geometry.topLeft(), home);
    const QRect after = desktop().velmo_frame(RealVelmo::look_at(window.id));
    QVERIFY2(after.topLeft() == hidden_at.topLeft(),
             qPrintable(QStringLiteral("hidden at %1,%2; ").arg(hidden_at.x()).arg(hidden_at.y()) +
                        frame_text(after)));
    QVERIFY2(native.active(), "the native window lost the keyboard");

    velmo.close_cleanly(window.id);
}

// Without a session bus there are no global shortcuts: velmo says so in one line and starts at
// once, and F12 works as far as the X server sees it, here with velmo's own window in front.
void DesktopSuite::without_a_session_bus() {
    RealVelmo velmo;
    QVERIFY(velmo.start(velmo_environment(without_session_bus(velmo)), QProcess::SeparateChannels));
    const RealVelmo::Seen window = placed(velmo.wait_for_window(QStringLiteral("Velmo")));
    QVERIFY2(window.mapped, "no window titled Velmo appeared on Xwayland");
    const QRect started_at = desktop().velmo_frame(window);
    QVERIFY2(started_at.top() > desktop().top_right().lowest_top,
             qPrintable(frame_text(started_at)));

    QVERIFY(desktop().click(window.geometry.topLeft() + QPoint(10, 10)));
    QVERIFY(desktop().key(Desktop::Key::f12, true));
    QTRY_VERIFY_WITH_TIMEOUT(at_top(desktop().velmo_frame(RealVelmo::look_at(window.id))), 3000);
    QVERIFY(desktop().key(Desktop::Key::f12, false));
    const QRect frame = desktop().velmo_frame(RealVelmo::look_at(window.id));
    QVERIFY2(at_top_right(frame), qPrintable(frame_text(frame)));

    velmo.close_cleanly(window.id);
    const QStringList lines = velmo_lines(QString::fromUtf8(velmo.process.readAllStandardError()));
    QCOMPARE(lines.size(), 1);
    QVERIFY2(lines.first().contains(QStringLiteral("D-Bus")), qPrintable(lines.first()));
}

void DesktopSuite::hide(const RealVelmo::Seen& window) {
    const auto hidden = [&] { return !RealVelmo::look_at(window.id).mapped; };
    for (int click = 0; click < desktop().clicks_to_hide() && !hidden(); ++click) {
        QVERIFY(desktop().click(window.geometry.topLeft() + dial_centre));
        (void)QTest::qWaitFor(hidden, 5000);
    }
    QVERIFY2(hidden(), qPrintable(QStringLiteral(
                                      "%1 click(s) on the clock at %2,%3 did not hide the window; ")
                                      .arg(desktop().clicks_to_hide())
                                      .arg(window.geometry.x() + dial_centre.x())
                                      .arg(window.geometry.y() + dial_centre.y()) +
                                  desktop().look().value_or(Desk{}).seen()));
}

void DesktopSuite::hide_and_focus_native(const RealVelmo::Seen& window, NativeWindow& native) {
    hide(window);
    if (QTest::currentTestFailed())
        return;
    QVERIFY(native.start());
    QTRY_VERIFY_WITH_TIMEOUT(native.active(), 20000);
    // The user types there, so the desktop knows the native window is in use.
    QVERIFY(desktop().key(Desktop::Key::a, true));
    QVERIFY(desktop().key(Desktop::Key::a, false));
    QTRY_VERIFY_WITH_TIMEOUT(native.received(QStringLiteral("key A")), 5000);
    const auto native_has_focus = [&] {
        const std::optional<Desk> desk = desktop().look();
        return desk && desk->focus == native_title;
    };
    QTRY_VERIFY_WITH_TIMEOUT(native_has_focus(), 5000);
}

void DesktopSuite::expect_recalled(const RealVelmo::Seen& window) {
    QTRY_VERIFY_WITH_TIMEOUT(RealVelmo::look_at(window.id).mapped, 5000);
    const QRect frame = desktop().velmo_frame(RealVelmo::look_at(window.id));
    const std::optional<Desk> desk = desktop().look();
    QVERIFY(desk);
    const QString seen = desk->seen() + QStringLiteral(", ") + frame_text(frame);
    QVERIFY2(desk->velmo_above_native(), qPrintable(seen));
    QVERIFY2(at_top_right(frame), qPrintable(seen));
}

// In front of the native window, which keeps the keyboard, and asking for attention.
void DesktopSuite::expect_in_front_of_native() {
    const std::optional<Desk> desk = desktop().look();
    QVERIFY2(desk, "the desktop tells nothing of its windows");
    QVERIFY2(desk->velmo_above_native(), qPrintable(desk->seen()));
    QVERIFY2(desk->focus == native_title, qPrintable(desk->seen()));
    QVERIFY2(desk->asking_for_attention.contains(QStringLiteral("Velmo")),
             qPrintable(desk->seen()));
}

// The window's right edge 5 % of its width short of the primary monitor's, at its top.
bool DesktopSuite::at_top_right(const QRect& frame) {
    const QRect& primary = monitors_.primary;
    const int left = int(primary.x() + primary.width() - 1.05 * frame.width());
    return at_top(frame) && qAbs(frame.left() - left) <= desktop().top_right().left_slack;
}

bool DesktopSuite::at_top(const QRect& frame) {
    const int top = monitors_.primary.y();
    return frame.top() >= top && frame.top() <= top + desktop().top_right().lowest_top;
}

QProcessEnvironment DesktopSuite::without_session_bus(const RealVelmo& velmo) {
    QProcessEnvironment env;
    env.insert(QStringLiteral("DBUS_SESSION_BUS_ADDRESS"),
               QStringLiteral("unix:path=") + velmo.config.filePath(QStringLiteral("no-bus")));
    return env;
}
