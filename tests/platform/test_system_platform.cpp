// SPDX-FileCopyrightText: 2026 Velmo-Entwicklerteam
// SPDX-License-Identifier: GPL-3.0-or-later

// Runs under an X server of its own (Xvfb); F12 is pressed through the X test extension by a
// helper process, so it reaches the server as a real key would, from another program.
#include "key_driver.h"
#include "key_steps.h"
#include "platform/key_press_tracker_unix.h"
#include "platform/system_platform.h"
#include "platform/x11_key_state_unix.h"
#include "platform/xinput_requests_unix.h"

#include <QFile>
#include <QGuiApplication>
#include <QProcess>
#include <QTest>
#include <QWindow>
#include <QtGui/qguiapplication_platform.h>
#include <cmath>
#include <cstdlib>
#include <xcb/xcb.h>
#include <xcb/xinput.h>

namespace {

// How long the event loop runs so that the key events sent meanwhile are handled.
constexpr int event_wait_ms = 200;

constexpr quint32 raw_keys =
    XCB_INPUT_XI_EVENT_MASK_RAW_KEY_PRESS | XCB_INPUT_XI_EVENT_MASK_RAW_KEY_RELEASE;

xcb_connection_t* qt_connection() {
    return qGuiApp->nativeInterface<QNativeInterface::QX11Application>()->connection();
}

xcb_window_t root_window(xcb_connection_t* connection) {
    return xcb_setup_roots_iterator(xcb_get_setup(connection)).data->root;
}

// What this program has selected of all master devices on the root window.
quint32 selected_on_root(xcb_connection_t* connection) {
    return xinput::master_mask(connection,
                               xinput::ask_selected_events(connection, root_window(connection)));
}

bool select_on_root(xcb_connection_t* connection, quint32 mask) {
    xcb_generic_error_t* error = xcb_request_check(
        connection, xinput::select_master_events(connection, root_window(connection), mask));
    std::free(error);
    return !error;
}

} // namespace

class TestSystemPlatform : public QObject {
    Q_OBJECT

private slots:
    void initTestCase() {
        if (QGuiApplication::platformName() != QStringLiteral("xcb"))
            QSKIP("needs an X server (run through CTest, which starts one)");
        platform_ = std::make_unique<SystemPlatform>();
        QVERIFY(driver_.start());
    }

    // Runs first, before any query: the watch starts by itself once a window has been drawn, so
    // that a press after the window is seen counts even before the first query.
    void watch_starts_after_the_first_frame() {
        xcb_connection_t* connection = qt_connection();
        QCOMPARE(selected_on_root(connection) & raw_keys, 0u);
        QWindow window;
        window.resize(40, 30);
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        QTRY_COMPARE(selected_on_root(connection) & raw_keys, raw_keys);
        QCOMPARE(driver_.send(QStringLiteral("press F12")), QStringLiteral("done"));
        QCOMPARE(driver_.send(QStringLiteral("release F12")), QStringLiteral("done"));
        QTest::qWait(event_wait_ms);
        QCOMPARE(quint16(platform_->key_state(virtual_key::f12)),
                 key_bits::pressed_since_last_query);
    }

    // A case that failed half-way leaves no key down for the next.
    void cleanup() {
        driver_.send(QStringLiteral("release F12"));
        driver_.send(QStringLiteral("release F11"));
        QTest::qWait(event_wait_ms);
        platform_->key_state(virtual_key::f12);
    }

    // Steps besides the queries: "press", "release" (through the X server), "wait" (run the
    // event loop).
    void f12_state_data() {
        key_steps::add_column();
        using key_steps::row;
        row("pressed and released between queries",
            "query press release wait query=0001 query=0000");
        row("held over one query", "query press wait query=8001 release wait query=0000");
        row("held over two queries",
            "query press wait query=8001 wait query=8000 release wait query=0000");
        // A query asks the X server nothing: a press whose event has not been handled yet counts
        // at the next query.
        row("pressed just before the query",
            "query press query=0000 wait query=8001 release wait query=0000");
        row("up", "query wait query=0000 query=0000");
    }
    void f12_state() {
        QFETCH(QStringList, steps);
        const key_steps::Actions actions = {
            {QStringLiteral("press"),
             [this] {
                 return driver_.send(QStringLiteral("press F12")) == QStringLiteral("done");
             }},
            {QStringLiteral("release"),
             [this] {
                 return driver_.send(QStringLiteral("release F12")) == QStringLiteral("done");
             }},
            {QStringLiteral("wait"),
             [] {
                 QTest::qWait(event_wait_ms);
                 return true;
             }},
        };
        const QString fault = key_steps::run(
            steps, actions, [this] { return quint16(platform_->key_state(virtual_key::f12)); });
        QVERIFY2(fault.isEmpty(), qPrintable(fault));
    }

    // F12 on another key after a change of the keyboard mapping while Velmo runs.
    void f12_follows_the_keyboard_mapping() {
        QCOMPARE(driver_.send(QStringLiteral("swap F11 F12")), QStringLiteral("done"));
        QTest::qWait(event_wait_ms);
        // The query after the change reads the new mapping.
        QCOMPARE(platform_->key_state(virtual_key::f12), qint16(0));
        // The key that types F12 now.
        QCOMPARE(driver_.send(QStringLiteral("press F11")), QStringLiteral("done"));
        QTest::qWait(event_wait_ms);
        QCOMPARE(quint16(platform_->key_state(virtual_key::f12)), quint16(0x8001));
        QCOMPARE(driver_.send(QStringLiteral("release F11")), QStringLiteral("done"));
        // The key that typed F12 before.
        QCOMPARE(driver_.send(QStringLiteral("press F12")), QStringLiteral("done"));
        QTest::qWait(event_wait_ms);
        QCOMPARE(platform_->key_state(virtual_key::f12), qint16(0));
        QCOMPARE(driver_.send(QStringLiteral("release F12")), QStringLiteral("done"));
        QCOMPARE(driver_.send(QStringLiteral("swap F11 F12")), QStringLiteral("done"));
        QTest::qWait(event_wait_ms);
    }

    // The state comes from the events already received: a query sends the X server nothing.
    void a_query_asks_the_server_nothing() {
        xcb_connection_t* connection = qt_connection();
        const xcb_get_input_focus_cookie_t before = xcb_get_input_focus(connection);
        platform_->key_state(virtual_key::f12);
        const xcb_get_input_focus_cookie_t after = xcb_get_input_focus(connection);
        xcb_discard_reply(connection, before.sequence);
        xcb_discard_reply(connection, after.sequence);
        QCOMPARE(after.sequence - before.sequence, 1u);
    }

    // The watch selects raw key events on the root window, beside what the program selected
    // there before, which stays selected.
    void raw_keys_join_earlier_selections() {
        xcb_connection_t* connection = qt_connection();
        const quint32 before = selected_on_root(connection);
        QCOMPARE(before & raw_keys, raw_keys); // by the platform's own watch
        constexpr quint32 buttons = XCB_INPUT_XI_EVENT_MASK_RAW_BUTTON_PRESS;
        QVERIFY(select_on_root(connection, buttons));
        QCOMPARE(selected_on_root(connection), buttons);
        KeyPressTracker tracker;
        X11KeyState watch(connection, tracker);
        QVERIFY(watch.sees_raw_keys());
        QCOMPARE(selected_on_root(connection), buttons | raw_keys);
        QVERIFY(select_on_root(connection, before));
    }

    void other_keys_read_as_up() {
        QCOMPARE(driver_.send(QStringLiteral("press F11")), QStringLiteral("done"));
        QTest::qWait(event_wait_ms);
        QCOMPARE(platform_->key_state(122), qint16(0));
        QCOMPARE(platform_->key_state(virtual_key::f12), qint16(0));
        QCOMPARE(driver_.send(QStringLiteral("release F11")), QStringLiteral("done"));
    }

    // Other programs can still bind F12 for themselves: Velmo holds no grab on it.
    void f12_is_left_to_other_programs() {
        QCOMPARE(driver_.send(QStringLiteral("grab F12")), QStringLiteral("free"));
    }

    void uptime_agrees_with_the_kernel() {
        QFile file(QStringLiteral("/proc/uptime"));
        QVERIFY(file.open(QIODevice::ReadOnly));
        const double kernel_s = file.readLine().split(' ').value(0).toDouble();
        const double ours_s = platform_->uptime_ms() / 1000.0;
        QVERIFY2(kernel_s > 0, "no uptime in /proc/uptime");
        QVERIFY2(std::fabs(ours_s - kernel_s) < 2.0,
                 qPrintable(QStringLiteral("%1 s against %2 s").arg(ours_s).arg(kernel_s)));
    }

    // Xvfb's one screen is the desk's one monitor, its primary.
    void desk_is_the_x_screen() {
        // The geometry the X server was started with ("2400x1600x24").
        const QStringList geometry =
            qEnvironmentVariable("VELMO_XVFB_SCREEN", QStringLiteral("2400x1600x24"))
                .split(QLatin1Char('x'));
        const Desk expected{
            {QRect(0, 0, geometry.value(0).toInt(), geometry.value(1).toInt()), true}};
        QCOMPARE(platform_->monitors(), expected);
    }

private:
    std::unique_ptr<SystemPlatform> platform_;
    KeyDriver driver_;
};

QTEST_MAIN(TestSystemPlatform)
#include "test_system_platform.moc"
