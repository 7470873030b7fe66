// SPDX-FileCopyrightText: 2026 Velmo-Entwicklerteam
// SPDX-License-Identifier: GPL-3.0-or-later

// The real velmo on a KDE Plasma desktop: KWin on a 1920 × 1080 screen with Xwayland and the
// desktop portals (kwin_session.py), a native Wayland window that has the focus, keys and
// clicks from KWin's fake input as from a real keyboard and mouse. Velmo places itself on the
// desktop's Xwayland, F12 from the desktop's global shortcuts brings it back to the top right
// while the native window has the focus, and the leaving minute brings it back above that
// window and shakes it.
#include "later_start.h"
#include "platform/portal_requests_unix.h"
#include "real_velmo.h"
#include "session_programs.h"
#include "window_watcher.h"

#include <QDBusConnection>
#include <QDBusMessage>
#include <QDBusReply>
#include <QElapsedTimer>
#include <QFile>
#include <QTemporaryFile>
#include <QTest>
#include <QUuid>
#include <optional>

namespace {

constexpr int f12_evdev = 88;
constexpr int a_evdev = 30;
// F12 as Qt names the key, and the flag of KDE's shortcut service that sets a key for good.
constexpr int qt_key_f12 = 0x0100003b;
constexpr uint set_present = 2;
constexpr int left_button = 272;

// KWin's fake input: a keyboard and a mouse for the whole desktop.
class DesktopInput {
public:
    bool start() { return program_.start(qEnvironmentVariable("VELMO_FAKE_INPUT")); }
    bool key(int evdev_code, bool down) {
        return program_.send(QStringLiteral("key %1 %2").arg(evdev_code).arg(down ? 1 : 0)) ==
               QStringLiteral("done");
    }
    bool click(QPoint at) {
        const auto done = QStringLiteral("done");
        if (program_.send(QStringLiteral("move %1 %2").arg(at.x()).arg(at.y())) != done)
            return false;
        // KWin gives the pointer to the window below it a moment after the move; a press sent
        // at once can still go to the window it was over before.
        QTest::qWait(200);
        return program_.send(QStringLiteral("button %1 1").arg(left_button)) == done &&
               program_.send(QStringLiteral("button %1 0").arg(left_button)) == done;
    }

private:
    LineProgram program_;
};

// What KWin knows of the windows, from a script that KWin runs and whose output lands in its
// log: stacking order, focus and who asks for attention.
struct Desk {
    QStringList bottom_to_top; // the titles
    QString active;
    QStringList asking_for_attention;
};

std::optional<Desk> ask_kwin() {
    const QString marker = QUuid::createUuid().toString(QUuid::Id128);
    QTemporaryFile script(QDir::temp().filePath(QStringLiteral("velmo-kwin-XXXXXX.js")));
    if (!script.open())
        return std::nullopt;
    script.write(
        QStringLiteral(
            // KWin 6 lists the windows bottom to top; KWin 5 gives each its place in the list.
            "const windows = workspace.windowList ? workspace.stackingOrder.slice()\n"
            "    : workspace.clientList().slice()\n"
            "          .sort((a, b) => a.stackingOrder - b.stackingOrder);\n"
            "const titles = list => list.map(w => w.caption).join('|');\n"
            "print('%1 ' + [titles(windows), titles(windows.filter(w => w.active)),\n"
            "               titles(windows.filter(w => w.demandsAttention))].join('#'));\n")
            .arg(marker)
            .toUtf8());
    script.close();
    const auto scripting = [](const QString& method, const QVariantList& arguments) {
        return call(QStringLiteral("org.kde.KWin"), QStringLiteral("/Scripting"),
                    QStringLiteral("org.kde.kwin.Scripting"), method, arguments);
    };
    const QDBusReply<int> id = scripting(QStringLiteral("loadScript"), {script.fileName(), marker});
    if (!id.isValid())
        return std::nullopt;
    // The script's object: /Scripting/Script<id> on KWin 6, /<id> on KWin 5.
    for (const QString& path : {QStringLiteral("/Scripting/Script%1"), QStringLiteral("/%1")}) {
        if (call(QStringLiteral("org.kde.KWin"), path.arg(id.value()),
                 QStringLiteral("org.kde.kwin.Script"), QStringLiteral("run"))
                .type() != QDBusMessage::ErrorMessage)
            break;
    }

    std::optional<Desk> desk;
    QElapsedTimer waited;
    waited.start();
    while (!desk && waited.elapsed() < 10000) {
        QFile log(qEnvironmentVariable("VELMO_KWIN_LOG"));
        if (log.open(QIODevice::ReadOnly)) {
            for (const QByteArray& raw : log.readAll().split('\n')) {
                const QString line = QString::fromUtf8(raw);
                const qsizetype at = line.indexOf(marker);
                if (at < 0)
                    continue;
                const QStringList parts = line.mid(at + marker.size() + 1).split(QLatin1Char('#'));
                desk =
                    Desk{parts.value(0).split(QLatin1Char('|'), Qt::SkipEmptyParts), parts.value(1),
                         parts.value(2).split(QLatin1Char('|'), Qt::SkipEmptyParts)};
            }
        }
        if (!desk)
            QTest::qWait(50);
    }
    scripting(QStringLiteral("unloadScript"), {marker});
    return desk;
}

} // namespace

class TestWaylandDesktop : public QObject {
    Q_OBJECT

private slots:
    void initTestCase() {
        for (const char* name : {"WAYLAND_DISPLAY", "DISPLAY", "VELMO_BINARY", "VELMO_FAKE_INPUT",
                                 "VELMO_NATIVE_WINDOW", "VELMO_KWIN_LOG"}) {
            if (qEnvironmentVariableIsEmpty(name))
                QSKIP("needs the KDE session of kwin_session.py (run through CTest)");
        }
        QVERIFY(qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"));
        QVERIFY(input_.start());
    }

    // A case that failed half-way leaves no key down for the next.
    void cleanup() { input_.key(f12_evdev, false); }

    // Without a platform chosen and with both displays there, velmo is an Xwayland client: its
    // window is one of the X server's, placed where it asks to be.
    void f12_brings_velmo_back_over_a_native_window() {
        RealVelmo velmo;
        QVERIFY(velmo.start(velmo_environment()));
        const RealVelmo::Seen window = placed(velmo.wait_for_window(QStringLiteral("Velmo")));
        QVERIFY2(window.mapped, "no window titled Velmo appeared on Xwayland");
        NativeWindow native;
        hide_and_focus_native(window, native);
        if (QTest::currentTestFailed())
            return;

        // Held over a tick.
        QVERIFY(input_.key(f12_evdev, true));
        QTRY_VERIFY_WITH_TIMEOUT(RealVelmo::look_at(window.id).mapped, 3000);
        QVERIFY(input_.key(f12_evdev, false));
        const QRect recalled = RealVelmo::look_at(window.id).geometry;
        // The window's right edge 5 % of its width short of the screen's, at the top.
        QCOMPARE(recalled.top(), 0);
        QCOMPARE(recalled.left(), int(screen_width - 1.05 * recalled.width()));

        velmo.close_cleanly(window.id);
    }

    // A later start calls the window back as F12 does, first right after a hide, then right
    // after the show of the start before: to the top right each time, whatever frame Qt
    // reports just after the show.
    void later_start_right_after_a_hide_and_a_show() {
        RealVelmo velmo;
        QVERIFY(velmo.start(velmo_environment()));
        const RealVelmo::Seen window = placed(velmo.wait_for_window(QStringLiteral("Velmo")));
        QVERIFY2(window.mapped, "no window titled Velmo appeared on Xwayland");
        QVERIFY(input_.click(window.geometry.topLeft() + dial_centre));
        QTRY_VERIFY_WITH_TIMEOUT(!RealVelmo::look_at(window.id).mapped, 5000);

        for (int start = 1; start <= 3; ++start) {
            LaterStart later(velmo);
            QVERIFY2(later.ended_quietly(), qPrintable(later.errors()));
            QTRY_VERIFY_WITH_TIMEOUT(RealVelmo::look_at(window.id).mapped, 3000);
            const QRect recalled = placed(RealVelmo::look_at(window.id)).geometry;
            QCOMPARE(recalled.top(), 0);
            QCOMPARE(recalled.left(), int(screen_width - 1.05 * recalled.width()));
        }
        velmo.close_cleanly(window.id);
    }

    // The wall clock of velmo alone starts at 16:29:50 and runs; the leaving time is 16:30. The
    // ten seconds before are for starting, hiding velmo and turning to the native window.
    void leaving_minute_over_a_native_window() {
        RealVelmo velmo;
        QVERIFY(velmo.prepare_store("[Optionen]\ngeht_h=16\ngeht_min=30\n"));
        QElapsedTimer since_start;
        since_start.start();
        QVERIFY(velmo.start(velmo_environment(
            RealVelmo::clock_starting_at(QStringLiteral("2026-12-23 16:29:50")))));
        const RealVelmo::Seen window = placed(velmo.wait_for_window(QStringLiteral("Velmo")));
        QVERIFY2(window.mapped, "no window titled Velmo appeared on Xwayland");
        NativeWindow native;
        hide_and_focus_native(window, native);
        if (QTest::currentTestFailed())
            return;

        QVERIFY2(since_start.elapsed() < 9000,
                 "the machine took too long to reach the native window before the leaving minute");
        QTRY_VERIFY_WITH_TIMEOUT(RealVelmo::look_at(window.id).mapped, 15000);
        WindowWatcher watcher(window.id);
        QVERIFY(watcher.connected());
        const QPoint home = RealVelmo::look_at(window.id).geometry.topLeft();
        const std::optional<Desk> desk = ask_kwin();
        QVERIFY2(desk, "KWin's script gave no answer");
        // Above the native window, which keeps the keyboard, and asking for attention.
        const QString desk_seen = desk->bottom_to_top.join(QLatin1Char('|')) +
                                  QStringLiteral(", active: ") + desk->active +
                                  QStringLiteral(", asking: ") +
                                  desk->asking_for_attention.join(QLatin1Char('|'));
        const qsizetype velmo_at = desk->bottom_to_top.lastIndexOf(QStringLiteral("Velmo"));
        const qsizetype native_at =
            desk->bottom_to_top.lastIndexOf(QStringLiteral("Fremdes Fenster"));
        QVERIFY2(native_at >= 0 && velmo_at > native_at, qPrintable(desk_seen));
        QVERIFY2(desk->active == QStringLiteral("Fremdes Fenster") &&
                     desk->asking_for_attention.contains(QStringLiteral("Velmo")),
                 qPrintable(desk_seen));

        // Three shakes on the next ticks, each back where it began.
        const QList<WindowWatcher::Notice> moves = places(watcher.watch(4600), true);
        const QList<QPair<qint64, qint64>> runs = shakes(moves, home, true);
        QString seen;
        for (const auto& run : runs)
            seen += QStringLiteral(" %1-%2").arg(run.first).arg(run.second);
        QVERIFY2(runs.size() == 3, qPrintable(QStringLiteral("shakes at") + seen));
        for (const auto& run : runs) {
            const qint64 lasts = run.second - run.first;
            QVERIFY2(lasts > 250 && lasts < 900, qPrintable(QString::number(lasts)));
        }
        QCOMPARE(moves.last().place, home);
        QCOMPARE(RealVelmo::look_at(window.id).geometry.topLeft(), home);

        velmo.close_cleanly(window.id);
    }

    // Without a session bus there are no global shortcuts: velmo says so in one line and
    // starts at once, and F12 works as far as the X server sees it, here with velmo's own
    // window in front.
    void without_a_session_bus() {
        RealVelmo velmo;
        QProcessEnvironment env;
        env.insert(QStringLiteral("DBUS_SESSION_BUS_ADDRESS"),
                   QStringLiteral("unix:path=") + velmo.config.filePath(QStringLiteral("no-bus")));
        QVERIFY(velmo.start(velmo_environment(env), QProcess::SeparateChannels));
        const RealVelmo::Seen window = placed(velmo.wait_for_window(QStringLiteral("Velmo")));
        QVERIFY2(window.mapped, "no window titled Velmo appeared on Xwayland");
        QVERIFY(window.geometry.top() > 0);

        QVERIFY(input_.click(window.geometry.topLeft() + QPoint(10, 10)));
        QVERIFY(input_.key(f12_evdev, true));
        QTRY_COMPARE_WITH_TIMEOUT(RealVelmo::look_at(window.id).geometry.top(), 0, 3000);
        QVERIFY(input_.key(f12_evdev, false));

        velmo.close_cleanly(window.id);
        const QStringList lines = QString::fromUtf8(velmo.process.readAllStandardError())
                                      .split(QLatin1Char('\n'), Qt::SkipEmptyParts)
                                      .filter(QStringLiteral("velmo:"));
        QCOMPARE(lines.size(), 1);
        QVERIFY2(lines.first().contains(QStringLiteral("D-Bus")), qPrintable(lines.first()));
    }

    // Another program holds F12 in KDE's shortcut service (Yakuake does by default): velmo
    // still runs and says in its one line who has the key. Last, as the key stays taken.
    void f12_held_by_another_program() {
        const auto shortcuts = [](const QString& method, const QVariantList& arguments) {
            return call(QStringLiteral("org.kde.kglobalaccel"), QStringLiteral("/kglobalaccel"),
                        QStringLiteral("org.kde.KGlobalAccel"), method, arguments);
        };
        // The earlier cases' velmo let go of its key, as if it had never run here. Its
        // component is named after the session token: "token_" and the token on Plasma 6.
        for (const QString& component :
             {portal::session_token, QStringLiteral("token_") + portal::session_token})
            shortcuts(QStringLiteral("unregister"), {component, portal::f12_id});
        const QStringList action = {QStringLiteral("othertool"), QStringLiteral("toggle"),
                                    QStringLiteral("Othertool"), QStringLiteral("Einblenden")};
        QVERIFY(shortcuts(QStringLiteral("doRegister"), {action}).type() !=
                QDBusMessage::ErrorMessage);
        const QDBusReply<QList<int>> taken =
            shortcuts(QStringLiteral("setShortcut"),
                      {action, QVariant::fromValue(QList<int>{qt_key_f12}), uint(set_present)});
        QVERIFY2(taken.isValid() && taken.value().contains(qt_key_f12),
                 "the other program did not get F12");

        RealVelmo velmo;
        QVERIFY(velmo.start(velmo_environment(), QProcess::SeparateChannels));
        const RealVelmo::Seen window = placed(velmo.wait_for_window(QStringLiteral("Velmo")));
        QVERIFY2(window.mapped, "no window titled Velmo appeared on Xwayland");
        // The line comes once the desktop has answered.
        QString problems;
        QTRY_VERIFY_WITH_TIMEOUT(
            (problems += QString::fromUtf8(velmo.process.readAllStandardError()))
                .contains(QStringLiteral("„Othertool“")),
            10000);
        velmo.close_cleanly(window.id);
        problems += QString::fromUtf8(velmo.process.readAllStandardError());
        QCOMPARE(problems.split(QLatin1Char('\n'), Qt::SkipEmptyParts)
                     .filter(QStringLiteral("velmo:"))
                     .size(),
                 1);
    }

private:
    // A click on the clock hides velmo; then the user turns to a native Wayland program that
    // fills the screen and has the focus.
    void hide_and_focus_native(const RealVelmo::Seen& window, NativeWindow& native) {
        QVERIFY(input_.click(window.geometry.topLeft() + dial_centre));
        QTRY_VERIFY_WITH_TIMEOUT(!RealVelmo::look_at(window.id).mapped, 5000);
        QVERIFY(native.start());
        QTRY_VERIFY_WITH_TIMEOUT(native.active(), 20000);
        // The user types there, so the desktop knows the native window is in use.
        QVERIFY(input_.key(a_evdev, true));
        QVERIFY(input_.key(a_evdev, false));
        QTRY_VERIFY_WITH_TIMEOUT(native.received(QStringLiteral("key A")), 5000);
    }

    DesktopInput input_;
};

QTEST_GUILESS_MAIN(TestWaylandDesktop)
#include "test_wayland_desktop.moc"
