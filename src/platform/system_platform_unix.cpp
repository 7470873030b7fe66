// SPDX-FileCopyrightText: 2026 Velmo-Entwicklerteam
// SPDX-License-Identifier: GPL-3.0-or-later

// The uptime counter and F12 on a Linux desktop: F12 is watched over X where Velmo runs on X,
// within Velmo's own windows otherwise, and on a Wayland desktop through its global shortcuts.
#include "platform/focus_key_state.h"
#include "platform/key_source.h"
#include "platform/portal_key_state_unix.h"
#include "platform/portal_requests_unix.h"
#include "platform/system_platform.h"
#include "platform/x11_key_state_unix.h"

#include <QDBusConnection>
#include <QGuiApplication>
#include <QTimer>
#include <QtGui/qguiapplication_platform.h>
#include <cstdio>
#include <time.h>

namespace {

// A desktop session, not a test's offscreen one, of a Wayland compositor; Velmo may run there
// on Xwayland or natively.
bool on_wayland_desktop() {
    const QString platform = QGuiApplication::platformName();
    return !qEnvironmentVariableIsEmpty("WAYLAND_DISPLAY") &&
           (platform == QStringLiteral("xcb") || platform == QStringLiteral("wayland"));
}

} // namespace

SystemPlatform::SystemPlatform() {
    // Watching starts now, so a press before the first query counts.
    watch_f12();
}

SystemPlatform::~SystemPlatform() = default;

void SystemPlatform::watch_f12() {
    if (!qGuiApp)
        return;
    // The system-wide watch over X where Velmo runs on X, else the watch within Velmo.
    auto* x11 = qGuiApp->nativeInterface<QNativeInterface::QX11Application>();
    if (xcb_connection_t* connection = x11 ? x11->connection() : nullptr) {
        f12_watchers_.push_back(std::make_unique<X11KeyState>(connection, f12_));
        on_x11_ = true;
    } else {
        f12_watchers_.push_back(std::make_unique<FocusKeyState>(f12_));
    }
    // Native Wayland programs' keys reach neither: there the desktop reports F12. Asked once
    // the event loop runs, so that not even connecting to the bus holds up the window.
    if (on_wayland_desktop())
        QTimer::singleShot(0, &portal_start_, [this] { ask_desktop_for_f12(); });
}

QString SystemPlatform::portal_problem_line(const QString& problem) const {
    // A key another program holds in the desktop's shortcuts reaches no program at all, X11 ones
    // included; the desktop's settings can give Velmo's shortcut another.
    if (portal_->outcome() == PortalKeyState::Outcome::no_key)
        return QStringLiteral("%1; in den Kurzbefehl-Einstellungen des Desktops kann „%2“ eine "
                              "andere Taste bekommen.")
            .arg(problem, velmo_shortcuts()
                              .first()
                              .properties.value(QStringLiteral("description"))
                              .toString());
    const QString reach = on_x11_ ? QStringLiteral("ein X11-Programm") : QStringLiteral("Velmo");
    return QStringLiteral("F12 kommt nicht über die Tastenkürzel des Desktops: %1. F12 wirkt nur, "
                          "solange %2 den Fokus hat.")
        .arg(problem, reach);
}

void SystemPlatform::ask_desktop_for_f12() {
    portal_ = std::make_unique<PortalKeyState>(QDBusConnection::sessionBus(), [this](bool down) {
        f12_.set_down(KeyPressTracker::portal, down);
    });
    QObject::connect(portal_.get(), &PortalKeyState::settled, &portal_start_, [this] {
        const QString problem = portal_->problem();
        if (problem.isEmpty())
            return;
        std::fprintf(stderr, "velmo: %s\n", qUtf8Printable(portal_problem_line(problem)));
    });
}

qint64 SystemPlatform::uptime_ms() const {
    // CLOCK_BOOTTIME counts on while the computer is suspended, as Windows' counter does.
    timespec since_boot{};
    clock_gettime(CLOCK_BOOTTIME, &since_boot);
    return qint64(since_boot.tv_sec) * 1000 + since_boot.tv_nsec / 1'000'000;
}

qint16 SystemPlatform::key_state(int virtual_key) {
    if (virtual_key != virtual_key::f12)
        return 0;
    if (f12_watchers_.empty())
        watch_f12();
    for (const auto& watcher : f12_watchers_)
        watcher->refresh();
    return f12_.query();
}
