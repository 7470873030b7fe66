// SPDX-FileCopyrightText: 2026 Velmo-Entwicklerteam
// SPDX-License-Identifier: GPL-3.0-or-later

// The real velmo on a GNOME desktop: gnome-shell on a 1920 × 1080 screen with Xwayland,
// gnome-settings-daemon's key bindings and the desktop portals (gnome_session.py), a native
// Wayland window that has the focus, keys from mutter's remote desktop as from a real keyboard.
// Velmo runs on Xwayland; hidden by a click on the clock, it comes back in front of the native
// window through F12 (the portal's shortcut where GNOME has one, or a custom key binding that
// starts velmo) and at the leaving minute, which leaves the keyboard where the user types and
// asks for attention instead. What the shell itself shows counts, not what velmo asked for.
#include "real_velmo.h"
#include "session_programs.h"

#include <QDBusObjectPath>
#include <QDBusReply>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <optional>

namespace {

constexpr uint keysym_f12 = 0xffc9;
constexpr uint keysym_shift = 0xffe1;
const QString app_id = QStringLiteral("de.velmo.velmo");
const QString native_title = QStringLiteral("Fremdes Fenster");

int gnome_version() {
    return qEnvironmentVariableIntValue("VELMO_GNOME_VERSION");
}

// A keyboard and a mouse for the whole desktop, through mutter's remote desktop.
class DesktopInput {
public:
    bool start() {
        const QDBusReply<QDBusObjectPath> session =
            call(QStringLiteral("org.gnome.Mutter.RemoteDesktop"),
                 QStringLiteral("/org/gnome/Mutter/RemoteDesktop"),
                 QStringLiteral("org.gnome.Mutter.RemoteDesktop"), QStringLiteral("CreateSession"));
        if (!session.isValid())
            return false;
        session_ = session.value().path();
        if (session_call(QStringLiteral("Start"), {}).type() == QDBusMessage::ErrorMessage)
            return false;
        // The first key after the start may be lost.
        return key(keysym_shift, true) && key(keysym_shift, false);
    }
    bool key(uint keysym, bool down) {
        return session_call(QStringLiteral("NotifyKeyboardKeysym"), {keysym, down}).type() !=
               QDBusMessage::ErrorMessage;
    }
    // A click of the left button at a point of the screen, from a virtual pointer of the
    // shell's (mutter's remote desktop moves its pointer to a place only with a screen cast).
    static bool click(QPoint at) {
        const QString pointer = QStringLiteral(
            "(() => { const C = imports.gi.Clutter; if (!global.velmoPointer) global.velmoPointer ="
            " C.get_default_backend().get_default_seat().create_virtual_device("
            "C.InputDeviceType.POINTER_DEVICE); const p = global.velmoPointer;"
            " const t = imports.gi.GLib.get_monotonic_time(); %1; return true; })()");
        const auto shell = [&](const QString& step) {
            const QDBusMessage answer = call(
                QStringLiteral("org.gnome.Shell"), QStringLiteral("/org/gnome/Shell"),
                QStringLiteral("org.gnome.Shell"), QStringLiteral("Eval"), {pointer.arg(step)});
            return answer.arguments().value(0).toBool();
        };
        // From elsewhere, so that the shell looks again what lies below the pointer.
        const auto move = [&](QPoint to) {
            return shell(
                QStringLiteral("p.notify_absolute_motion(t, %1, %2)").arg(to.x()).arg(to.y()));
        };
        if (!move(at + QPoint(20, 20)) || !move(at))
            return false;
        QTest::qWait(200);
        return shell(QStringLiteral("p.notify_button(t, C.BUTTON_PRIMARY, "
                                    "C.ButtonState.PRESSED)")) &&
               shell(QStringLiteral("p.notify_button(t, C.BUTTON_PRIMARY, "
                                    "C.ButtonState.RELEASED)"));
    }
    bool press_and_release(uint keysym) {
        const bool pressed = key(keysym, true);
        QTest::qWait(100);
        return key(keysym, false) && pressed;
    }

private:
    QDBusMessage session_call(const QString& method, const QVariantList& arguments) {
        return call(QStringLiteral("org.gnome.Mutter.RemoteDesktop"), session_,
                    QStringLiteral("org.gnome.Mutter.RemoteDesktop.Session"), method, arguments);
    }
    QString session_;
};

// What the shell shows of the windows: their stacking, bottom to top, which has the focus,
// which ask for attention, and Velmo's frame on the screen.
struct Desk {
    QStringList bottom_to_top;
    QString focus;
    QStringList asking_for_attention;
    QRect velmo;

    bool velmo_above_native() const {
        const qsizetype velmo_at = bottom_to_top.lastIndexOf(QStringLiteral("Velmo"));
        const qsizetype native_at = bottom_to_top.lastIndexOf(native_title);
        return native_at >= 0 && velmo_at > native_at;
    }
    QString seen() const {
        return bottom_to_top.join(QLatin1Char('|')) + QStringLiteral(", focus: ") + focus +
               QStringLiteral(", asking: ") + asking_for_attention.join(QLatin1Char('|')) +
               QStringLiteral(", Velmo at %1,%2 %3×%4")
                   .arg(velmo.x())
                   .arg(velmo.y())
                   .arg(velmo.width())
                   .arg(velmo.height());
    }
};

std::optional<Desk> ask_shell() {
    const QString script = QStringLiteral(
        "(() => { const d = global.display;"
        " const all = d.sort_windows_by_stacking(d.list_all_windows());"
        " const f = d.focus_window;"
        " const v = all.filter(w => w.get_title() === 'Velmo').map(w => w.get_frame_rect());"
        " return ({stack: all.map(w => w.get_title()),"
        "  focus: f ? f.get_title() : '',"
        "  attention: all.filter(w => w.demands_attention || w.urgent).map(w => w.get_title()),"
        "  velmo: v.length ? [v[0].x, v[0].y, v[0].width, v[0].height] : []}); })()");
    // Eval gives the script's value as JSON.
    const QDBusMessage answer =
        call(QStringLiteral("org.gnome.Shell"), QStringLiteral("/org/gnome/Shell"),
             QStringLiteral("org.gnome.Shell"), QStringLiteral("Eval"), {script});
    if (answer.type() != QDBusMessage::ReplyMessage || answer.arguments().size() != 2 ||
        !answer.arguments().at(0).toBool())
        return std::nullopt;
    const QJsonObject seen =
        QJsonDocument::fromJson(answer.arguments().at(1).toString().toUtf8()).object();
    const auto texts = [](const QJsonValue& list) {
        QStringList read;
        for (const QJsonValue& item : list.toArray())
            read.append(item.toString());
        return read;
    };
    const QJsonArray rect = seen.value(QStringLiteral("velmo")).toArray();
    return Desk{
        texts(seen.value(QStringLiteral("stack"))), seen.value(QStringLiteral("focus")).toString(),
        texts(seen.value(QStringLiteral("attention"))),
        rect.size() == 4 ? QRect(rect[0].toInt(), rect[1].toInt(), rect[2].toInt(), rect[3].toInt())
                         : QRect()};
}

// Writes a setting of the session's dconf.
bool dconf_write(const QString& key, const QString& value) {
    QProcess dconf;
    dconf.start(QStringLiteral("dconf"), {QStringLiteral("write"), key, value});
    return dconf.waitForFinished(10000) && dconf.exitCode() == 0;
}

bool dconf_reset(const QString& folder) {
    QProcess dconf;
    dconf.start(QStringLiteral("dconf"), {QStringLiteral("reset"), QStringLiteral("-f"), folder});
    return dconf.waitForFinished(10000) && dconf.exitCode() == 0;
}

const QString custom_bindings =
    QStringLiteral("/org/gnome/settings-daemon/plugins/media-keys/custom-keybindings");
const QString global_shortcuts = QStringLiteral("/org/gnome/settings-daemon/global-shortcuts/");

// The user's answer to GNOME's one-time dialog, given beforehand: F12 for Velmo's shortcut.
bool give_f12_through_the_portal() {
    return dconf_write(global_shortcuts + QStringLiteral("applications"),
                       QStringLiteral("['%1']").arg(app_id)) &&
           dconf_write(global_shortcuts + app_id + QStringLiteral("/shortcuts"),
                       QStringLiteral("[('velmo-einblenden', {'shortcuts': <['F12']>, "
                                      "'description': <'Velmo oben rechts einblenden'>})]"));
}

// Settings → Keyboard → Custom Shortcuts: F12 starts velmo (on the test's store).
bool give_f12_to_the_command(const RealVelmo& velmo) {
    const QString path = custom_bindings + QStringLiteral("/velmo/");
    const QString command =
        QStringLiteral("env XDG_CONFIG_HOME=%1 XDG_RUNTIME_DIR=%2 %3")
            .arg(velmo.config.path(), velmo.runtime.path(), qEnvironmentVariable("VELMO_BINARY"));
    return dconf_write(path + QStringLiteral("name"), QStringLiteral("'Velmo'")) &&
           dconf_write(path + QStringLiteral("command"),
                       QLatin1Char('\'') + command + QLatin1Char('\'')) &&
           dconf_write(path + QStringLiteral("binding"), QStringLiteral("'F12'")) &&
           dconf_write(custom_bindings, QStringLiteral("['%1']").arg(path));
}

} // namespace

class TestGnomeDesktop : public QObject {
    Q_OBJECT

private slots:
    void initTestCase() {
        for (const char* name : {"WAYLAND_DISPLAY", "DISPLAY", "VELMO_BINARY",
                                 "VELMO_NATIVE_WINDOW", "VELMO_GNOME_VERSION"}) {
            if (qEnvironmentVariableIsEmpty(name))
                QSKIP("needs the GNOME session of gnome_session.py (run through CTest)");
        }
        QVERIFY(input_.start());
        QVERIFY2(ask_shell(), "the shell does not answer Eval (no unsafe mode)");
    }

    void cleanup() {
        input_.key(keysym_f12, false);
        QVERIFY(dconf_reset(custom_bindings));
        QVERIFY(dconf_reset(global_shortcuts));
    }

    // F12 through the portal, where GNOME offers it (48 and later); GNOME 43 offers none, and
    // velmo's one line says what the user can do instead.
    void f12_through_the_portal() {
        if (gnome_version() >= 48)
            QVERIFY(give_f12_through_the_portal());
        RealVelmo velmo;
        QVERIFY(velmo.start(velmo_environment(), QProcess::SeparateChannels));
        const RealVelmo::Seen window = placed(velmo.wait_for_window(QStringLiteral("Velmo")));
        QVERIFY2(window.mapped, "no window titled Velmo appeared on Xwayland");
        NativeWindow native;
        hide_and_focus_native(window, native);
        if (QTest::currentTestFailed())
            return;

        QString said;
        if (gnome_version() < 48) {
            QTRY_VERIFY_WITH_TIMEOUT(
                (said += QString::fromUtf8(velmo.process.readAllStandardError()))
                    .contains(QStringLiteral("„velmo“")),
                10000);
        } else {
            // Held over a tick.
            QVERIFY(input_.key(keysym_f12, true));
            QTRY_VERIFY_WITH_TIMEOUT(RealVelmo::look_at(window.id).mapped, 3000);
            QVERIFY(input_.key(keysym_f12, false));
            expect_recalled(window);
        }
        velmo.close_cleanly(window.id);
        said += QString::fromUtf8(velmo.process.readAllStandardError());
        const QStringList lines =
            said.split(QLatin1Char('\n'), Qt::SkipEmptyParts).filter(QStringLiteral("velmo:"));
        // Nothing false: where the portal gave F12, not a word; elsewhere one line.
        QCOMPARE(lines.size(), gnome_version() >= 48 ? 0 : 1);
    }

    // F12 given to the command velmo in GNOME's settings: the later start calls the window back.
    // This velmo has no session bus, so that F12 cannot come through the portal instead.
    void f12_through_a_custom_key_binding() {
        RealVelmo velmo;
        QProcessEnvironment without_bus;
        without_bus.insert(QStringLiteral("DBUS_SESSION_BUS_ADDRESS"),
                           QStringLiteral("unix:path=") +
                               velmo.config.filePath(QStringLiteral("no-bus")));
        QVERIFY(velmo.start(velmo_environment(without_bus)));
        const RealVelmo::Seen window = placed(velmo.wait_for_window(QStringLiteral("Velmo")));
        QVERIFY2(window.mapped, "no window titled Velmo appeared on Xwayland");
        QVERIFY(give_f12_to_the_command(velmo));
        NativeWindow native;
        hide_and_focus_native(window, native);
        if (QTest::currentTestFailed())
            return;

        QVERIFY(input_.press_and_release(keysym_f12));
        expect_recalled(window);
        velmo.close_cleanly(window.id);
    }

    // The wall clock of velmo alone starts at 16:29:50 and runs; the leaving time is 16:30.
    void leaving_minute_over_a_native_window() {
        // Given beforehand, GNOME's portal opens no dialog of its own, which would take the focus.
        if (gnome_version() >= 48)
            QVERIFY(give_f12_through_the_portal());
        RealVelmo velmo;
        QVERIFY(velmo.prepare_store("[Optionen]\ngeht_h=16\ngeht_min=30\n"));
        QElapsedTimer since_start;
        since_start.start();
        QVERIFY(velmo.start(velmo_environment(
            RealVelmo::clock_starting_at(QStringLiteral("2026-12-23 16:29:50")))));
        const RealVelmo::Seen window = placed(velmo.wait_for_window(QStringLiteral("Velmo")));
        QVERIFY2(window.mapped, "no window titled Velmo appeared on Xwayland");
        const std::optional<Desk> before = ask_shell();
        QVERIFY(before);
        NativeWindow native;
        hide_and_focus_native(window, native);
        if (QTest::currentTestFailed())
            return;
        QVERIFY2(since_start.elapsed() < 9000,
                 "the machine took too long to reach the native window before the leaving minute");

        QTRY_VERIFY_WITH_TIMEOUT(RealVelmo::look_at(window.id).mapped, 15000);
        // Over the ticks of the minute: in front of the native window, which keeps the
        // keyboard, asking for attention, and where it was hidden.
        for (int look = 0; look < 3; ++look) {
            QTest::qWait(look == 0 ? 300 : 1000);
            const std::optional<Desk> desk = ask_shell();
            QVERIFY(desk);
            QVERIFY2(desk->velmo_above_native(), qPrintable(desk->seen()));
            QVERIFY2(desk->focus == native_title, qPrintable(desk->seen()));
            QVERIFY2(desk->asking_for_attention.contains(QStringLiteral("Velmo")),
                     qPrintable(desk->seen()));
        }
        QTest::qWait(2500); // the shakes are over
        const std::optional<Desk> after = ask_shell();
        QVERIFY(after);
        QVERIFY2(
            after->velmo.topLeft() == before->velmo.topLeft(),
            qPrintable(
                QStringLiteral("hidden at %1,%2; ").arg(before->velmo.x()).arg(before->velmo.y()) +
                after->seen()));
        QVERIFY2(native.active(), "the native window lost the keyboard");

        velmo.close_cleanly(window.id);
    }

private:
    // A click on the clock hides velmo; then the user turns to a native Wayland program that
    // fills the screen and has the focus.
    // A click the shell takes for the start of a drag or gives to the window below does not
    // count; it is given again while the window stays.
    void hide_and_focus_native(const RealVelmo::Seen& window, NativeWindow& native) {
        const auto hidden = [&] { return !RealVelmo::look_at(window.id).mapped; };
        for (int click = 0; click < 3 && !hidden(); ++click) {
            QVERIFY(input_.click(window.geometry.topLeft() + dial_centre));
            (void)QTest::qWaitFor(hidden, 2000);
        }
        QVERIFY2(hidden(),
                 qPrintable(QStringLiteral("three clicks on the clock at %1,%2 did not hide the "
                                           "window")
                                .arg(window.geometry.x() + dial_centre.x())
                                .arg(window.geometry.y() + dial_centre.y()) +
                            ask_shell().value_or(Desk{}).seen()));
        QVERIFY(native.start());
        QTRY_VERIFY_WITH_TIMEOUT(native.active(), 20000);
        QTRY_VERIFY_WITH_TIMEOUT(ask_shell() && ask_shell()->focus == native_title, 5000);
    }

    // Back at the top right in front of the native window: its frame's right edge 5 % of its
    // width short of the screen's, its top under the shell's top bar.
    void expect_recalled(const RealVelmo::Seen& window) {
        QTRY_VERIFY_WITH_TIMEOUT(RealVelmo::look_at(window.id).mapped, 5000);
        placed(RealVelmo::look_at(window.id));
        const std::optional<Desk> desk = ask_shell();
        QVERIFY(desk);
        QVERIFY2(desk->velmo_above_native(), qPrintable(desk->seen()));
        QVERIFY2(qAbs(desk->velmo.x() - int(screen_width - 1.05 * desk->velmo.width())) <= 1,
                 qPrintable(desk->seen()));
        QVERIFY2(desk->velmo.y() >= 0 && desk->velmo.y() <= 40, qPrintable(desk->seen()));
    }

    DesktopInput input_;
};

QTEST_GUILESS_MAIN(TestGnomeDesktop)
#include "test_gnome_desktop.moc"
