// SPDX-FileCopyrightText: 2026 Velmo-Entwicklerteam
// SPDX-License-Identifier: GPL-3.0-or-later

// The uptime counter and F12 on a Linux desktop: F12 is watched over X where Velmo runs on X,
// within Velmo's own windows otherwise, and on a Wayland desktop through its global shortcuts.
#include "platform/f12_texts_unix.h"
#include "platform/focus_key_state_unix.h"
#include "platform/key_press_tracker_unix.h"
#include "platform/key_watch_unix.h"
#include "platform/portal_key_state_unix.h"
#include "platform/system_platform.h"
#include "platform/x11_key_state_unix.h"
#include "user_lines/velmo_lines.h"

#include <QDBusConnection>
#include <QGuiApplication>
#include <QTimer>
#include <QWindow>
#include <QtGui/qguiapplication_platform.h>
#include <cstdio>
#include <functional>
#include <memory>
#include <time.h>
#include <vector>

namespace {

// A desktop session, not a test's offscreen one, of a Wayland compositor; Velmo may run there
// on Xwayland or natively.
bool on_wayland_desktop() {
    const QString platform = QGuiApplication::platformName();
    return !qEnvironmentVariableIsEmpty("WAYLAND_DISPLAY") &&
           (platform == QStringLiteral("xcb") || platform == QStringLiteral("wayland"));
}

bool on_gnome_desktop() {
    return qEnvironmentVariable("XDG_CURRENT_DESKTOP")
        .split(QLatin1Char(':'))
        .contains(QStringLiteral("GNOME"), Qt::CaseInsensitive);
}

// Calls `drawn` once the event loop runs again after the program's first window was shown on
// the screen, that is after its first frame was drawn and sent.
class AfterFirstFrame : public QObject {
public:
    explicit AfterFirstFrame(std::function<void()> drawn)
        : drawn_(std::move(drawn)) {
        if (qGuiApp)
            qGuiApp->installEventFilter(this);
    }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        auto* window = qobject_cast<QWindow*>(watched);
        if (event->type() == QEvent::Expose && window && window->isExposed()) {
            qGuiApp->removeEventFilter(this);
            QTimer::singleShot(0, this, drawn_);
        }
        return false;
    }

private:
    std::function<void()> drawn_;
};

} // namespace

class SystemPlatform::System {
public:
    // Watching starts once the first window has been drawn, or at the first query if that comes
    // sooner; a press from then on counts at the first query. The watch's first requests wait for
    // the X server's answers, which the first frame need not wait for: until the window is seen,
    // F12 has nothing to call back.
    System()
        : start_(std::make_unique<AfterFirstFrame>([this] {
            if (f12_watches_.empty())
                watch_f12();
        })) {}

    qint16 f12_state();

private:
    void watch_f12();
    // Adds the watch through the desktop's global shortcuts, on a Wayland desktop.
    void ask_desktop_for_f12();

    KeyPressTracker f12_;
    std::vector<std::unique_ptr<KeyWatch>> f12_watches_;
    // The context in which the desktop is asked for F12 once the event loop runs, and in which
    // its answer is told.
    QObject portal_start_;
    bool on_x11_ = false;
    std::unique_ptr<AfterFirstFrame> start_;
};

void SystemPlatform::System::watch_f12() {
    if (!qGuiApp)
        return;
    // The system-wide watch over X where Velmo runs on X, else the watch within Velmo.
    auto* x11 = qGuiApp->nativeInterface<QNativeInterface::QX11Application>();
    if (xcb_connection_t* connection = x11 ? x11->connection() : nullptr) {
        f12_watches_.push_back(std::make_unique<X11KeyState>(connection, f12_));
        on_x11_ = true;
    } else {
        f12_watches_.push_back(std::make_unique<FocusKeyState>(f12_));
    }
    // Native Wayland programs' keys reach neither: there the desktop reports F12. Asked once
    // the event loop runs, so that not even connecting to the bus holds up the window.
    if (on_wayland_desktop())
        QTimer::singleShot(0, &portal_start_, [this] { ask_desktop_for_f12(); });
}

void SystemPlatform::System::ask_desktop_for_f12() {
    auto portal =
        std::make_unique<PortalKeyState>(QDBusConnection::sessionBus(), [this](bool down) {
            f12_.set_down(KeyWatch::portal, down);
        });
    const PortalKeyState* asked = portal.get();
    QObject::connect(asked, &PortalKeyState::settled, &portal_start_, [this, asked] {
        const QString problem = asked->problem();
        if (problem.isEmpty())
            return;
        qCWarning(velmo_lines, "%s",
                  qUtf8Printable(
                      portal_problem_line(asked->outcome(), problem, on_x11_, on_gnome_desktop())));
    });
    f12_watches_.push_back(std::move(portal));
}

qint64 SystemPlatform::uptime_ms() const {
    // CLOCK_BOOTTIME counts on while the computer is suspended, as Windows' counter does.
    timespec since_boot{};
    clock_gettime(CLOCK_BOOTTIME, &since_boot);
    return qint64(since_boot.tv_sec) * 1000 + since_boot.tv_nsec / 1'000'000;
}

qint16 SystemPlatform::System::f12_state() {
    if (f12_watches_.empty())
        watch_f12();
    for (const auto& watch : f12_watches_)
        watch->refresh();
    return f12_.query();
}

SystemPlatform::SystemPlatform()
    : system_(std::make_unique<System>()) {}

SystemPlatform::~SystemPlatform() = default;

qint16 SystemPlatform::key_state(int virtual_key) {
    return virtual_key == virtual_key::f12 ? system_->f12_state() : 0;
}
