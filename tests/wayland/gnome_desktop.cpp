// SPDX-FileCopyrightText: 2026 Velmo-Entwicklerteam
// SPDX-License-Identifier: GPL-3.0-or-later

#include "gnome_desktop.h"

#include "session_programs.h"

#include <QDBusMessage>
#include <QDBusObjectPath>
#include <QDBusReply>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QTest>

namespace {

// Drives GNOME's desktop over D-Bus and reads back what it shows. Keys go through a remote desktop
// session of mutter's, whose object path start() keeps and every later key needs, so start() comes
// first. Clicks and the view of the windows are scripts that the shell runs itself through Eval.
// F12 is handed out beforehand by writing dconf, either to the portal or to a custom key binding,
// and forget_settings() resets both places between cases.
constexpr uint keysym_f12 = 0xffc9;
constexpr uint keysym_a = 0x61;
constexpr uint keysym_shift = 0xffe1;
const QString app_id = QStringLiteral("de.velmo.velmo");

// 0 when the variable is unset or not a plain whole number, which then counts as a GNOME without
// global shortcuts.
int gnome_version() {
    return qEnvironmentVariableIntValue("VELMO_GNOME_VERSION");
}

// What the shell shows: the desk, and Velmo's frame on the screen.
struct ShellView {
    Desk desk;
    // A null rectangle when no window is titled Velmo.
    QRect velmo;
};

// One script gathers everything, so that stacking, focus and frame belong to the same moment;
// separate calls could see a window move in between. Empty when the shell does not run the script.
std::optional<ShellView> ask_shell() {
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
    // Eval answers with two values, whether the script ran and its result as text; the text counts
    // only if the first is true.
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
    // The script gives x, y, width and height, or an empty list without a Velmo window.
    const QJsonArray rect = seen.value(QStringLiteral("velmo")).toArray();
    return ShellView{Desk{texts(seen.value(QStringLiteral("stack"))),
                          seen.value(QStringLiteral("focus")).toString(),
                          texts(seen.value(QStringLiteral("attention")))},
                     rect.size() == 4
                         ? QRect(rect[0].toInt(), rect[1].toInt(), rect[2].toInt(), rect[3].toInt())
                         : QRect()};
}

// Writes a setting of the session's dconf.
bool dconf_write(const QString& key, const QString& value) {
    // The value is in GVariant's text form, so a string carries quotes of its own: 'F12' with the
    // quotes, not F12. A dconf that does not start, takes over ten seconds or exits with an error
    // gives false.
    QProcess dconf;
    dconf.start(QStringLiteral("dconf"), {QStringLiteral("write"), key, value});
    return dconf.waitForFinished(10000) && dconf.exitCode() == 0;
}

bool dconf_reset(const QString& folder) {
    QProcess dconf;
    dconf.start(QStringLiteral("dconf"), {QStringLiteral("reset"), QStringLiteral("-f"), folder});
    return dconf.waitForFinished(10000) && dconf.exitCode() == 0;
}

// Without a slash at its end this is a key to dconf, the list of the custom bindings; with
// "/velmo/" added it is the folder of one binding. The path below ends in a slash and is a folder,
// which reset takes only with -f.
const QString custom_bindings =
    QStringLiteral("/org/gnome/settings-daemon/plugins/media-keys/custom-keybindings");
const QString global_shortcuts = QStringLiteral("/org/gnome/settings-daemon/global-shortcuts/");

} // namespace

bool GnomeDesktop::start() {
    const QDBusReply<QDBusObjectPath> session =
        call(QStringLiteral("org.gnome.Mutter.RemoteDesktop"),
             QStringLiteral("/org/gnome/Mutter/RemoteDesktop"),
             QStringLiteral("org.gnome.Mutter.RemoteDesktop"), QStringLiteral("CreateSession"));
    if (!session.isValid())
        return false;
    // Kept before Start is called, as session_call() addresses the session by this path.
    remote_desktop_session_ = session.value().path();
    if (session_call(QStringLiteral("Start"), {}).type() == QDBusMessage::ErrorMessage)
        return false;
    // The first key after the start may be lost.
    return send_key(keysym_shift, true) && send_key(keysym_shift, false);
}

bool GnomeDesktop::forget_settings() {
    return dconf_reset(custom_bindings) && dconf_reset(global_shortcuts);
}

bool GnomeDesktop::key(Key key, bool down) {
    // Whatever is not F12 is sent as the letter a, so a new Key needs a case here.
    return send_key(key == Key::f12 ? keysym_f12 : keysym_a, down);
}

// True means that mutter accepted the key, not that a window has received it.
bool GnomeDesktop::send_key(uint keysym, bool down) {
    return session_call(QStringLiteral("NotifyKeyboardKeysym"), {keysym, down}).type() !=
           QDBusMessage::ErrorMessage;
}

// From a virtual pointer of the shell's: mutter's remote desktop moves its pointer to a place
// only with a screen cast.
bool GnomeDesktop::click(QPoint at) {
    // The virtual pointer hangs on the shell's global object because a script's own variables are
    // gone when it ends; later clicks find the same device there. Each step replaces %1 and gets a
    // fresh time.
    const QString pointer = QStringLiteral(
        "(() => { const C = imports.gi.Clutter; if (!global.velmoPointer) global.velmoPointer ="
        " C.get_default_backend().get_default_seat().create_virtual_device("
        "C.InputDeviceType.POINTER_DEVICE); const p = global.velmoPointer;"
        " const t = imports.gi.GLib.get_monotonic_time(); %1; return true; })()");
    const auto shell = [&](const QString& step) {
        const QDBusMessage answer =
            call(QStringLiteral("org.gnome.Shell"), QStringLiteral("/org/gnome/Shell"),
                 QStringLiteral("org.gnome.Shell"), QStringLiteral("Eval"), {pointer.arg(step)});
        return answer.arguments().value(0).toBool();
    };
    // From elsewhere, so that the shell looks again what lies below the pointer.
    const auto move = [&](QPoint to) {
        return shell(QStringLiteral("p.notify_absolute_motion(t, %1, %2)").arg(to.x()).arg(to.y()));
    };
    // A click at 500,300 goes to 520,320 first and then to 500,300, so there is a motion even if
    // the pointer already rested there.
    if (!move(at + QPoint(20, 20)) || !move(at))
        return false;
    // Time for the shell to take in the motion before the button goes down.
    QTest::qWait(200);
    return shell(QStringLiteral("p.notify_button(t, C.BUTTON_PRIMARY, C.ButtonState.PRESSED)")) &&
           shell(QStringLiteral("p.notify_button(t, C.BUTTON_PRIMARY, C.ButtonState.RELEASED)"));
}

std::optional<Desk> GnomeDesktop::look() {
    const std::optional<ShellView> view = ask_shell();
    if (!view)
        return std::nullopt;
    return view->desk;
}

// Once the window stays in its place: the shell may still move a window it has just shown.
QRect GnomeDesktop::velmo_frame(const RealVelmo::Seen& window) {
    // Called for its waiting alone: the frame comes from the shell, not from what the X server
    // reports.
    placed(window);
    return ask_shell().value_or(ShellView{}).velmo;
}

bool GnomeDesktop::offers_global_shortcuts() const {
    return gnome_version() >= 48;
}

// The answer to GNOME's one-time dialog: F12 for Velmo's shortcut.
bool GnomeDesktop::give_f12_through_the_portal() {
    // Nothing to answer on an older GNOME, and no failure either, since cases call this without
    // asking for the version first.
    if (!offers_global_shortcuts())
        return true;
    // The list names the application, and the folder called after its id holds the shortcuts:
    // pairs of an id and its properties, each property wrapped in <> as a variant.
    return dconf_write(global_shortcuts + QStringLiteral("applications"),
                       QStringLiteral("['%1']").arg(app_id)) &&
           dconf_write(global_shortcuts + app_id + QStringLiteral("/shortcuts"),
                       QStringLiteral("[('velmo-einblenden', {'shortcuts': <['F12']>, "
                                      "'description': <'Velmo oben rechts einblenden'>})]"));
}

// The command carries velmo's own config and runtime folders, because the desktop starts it with
// the session's environment and not with that of the test's velmo.
bool GnomeDesktop::give_f12_to_the_command(const RealVelmo& velmo) {
    const QString path = custom_bindings + QStringLiteral("/velmo/");
    const QString command =
        QStringLiteral("env XDG_CONFIG_HOME=%1 XDG_RUNTIME_DIR=%2 %3")
            .arg(velmo.config.path(), velmo.runtime.path(), qEnvironmentVariable("VELMO_BINARY"));
    // The list comes last, so that the binding is complete by the time it is named there. Writing
    // it replaces the whole list, leaving this binding as the only one.
    return dconf_write(path + QStringLiteral("name"), QStringLiteral("'Velmo'")) &&
           dconf_write(path + QStringLiteral("command"),
                       QLatin1Char('\'') + command + QLatin1Char('\'')) &&
           dconf_write(path + QStringLiteral("binding"), QStringLiteral("'F12'")) &&
           dconf_write(custom_bindings, QStringLiteral("['%1']").arg(path));
}

QDBusMessage GnomeDesktop::session_call(const QString& method, const QVariantList& arguments) {
    return call(QStringLiteral("org.gnome.Mutter.RemoteDesktop"), remote_desktop_session_,
                QStringLiteral("org.gnome.Mutter.RemoteDesktop.Session"), method, arguments);
}
