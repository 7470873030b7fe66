#include "platform/system_platform.h"

#include "platform/focus_key_state.h"
#include "platform/key_source.h"

#include <QGuiApplication>
#include <QScreen>

#ifdef Q_OS_WIN
#include <windows.h>
#else
#include "platform/x11_key_state.h"

#include <QtGui/qguiapplication_platform.h>
#include <time.h>
#endif

namespace {

constexpr QSize fallback_screen_size(1024, 768);

#ifndef Q_OS_WIN
// The system-wide watch over X where Velmo runs on X, else the watch within Velmo.
std::unique_ptr<KeySource> f12_source() {
    if (!qGuiApp)
        return nullptr;
    if (auto* x11 = qGuiApp->nativeInterface<QNativeInterface::QX11Application>()) {
        if (xcb_connection_t* connection = x11->connection())
            return std::make_unique<X11KeyState>(connection);
    }
    return std::make_unique<FocusKeyState>();
}
#endif

} // namespace

SystemPlatform::SystemPlatform() {
#ifndef Q_OS_WIN
    // Watching starts now, so a press before the first query counts.
    f12_ = f12_source();
#endif
}

SystemPlatform::~SystemPlatform() = default;

QDateTime SystemPlatform::now() const {
    return QDateTime::currentDateTime();
}

qint64 SystemPlatform::uptime_ms() const {
#ifdef Q_OS_WIN
    return qint64(GetTickCount64());
#else
    // CLOCK_BOOTTIME counts on while the computer is suspended, as Windows' counter does.
    timespec since_boot{};
    clock_gettime(CLOCK_BOOTTIME, &since_boot);
    return qint64(since_boot.tv_sec) * 1000 + since_boot.tv_nsec / 1'000'000;
#endif
}

qint16 SystemPlatform::key_state(int virtual_key) {
#ifdef Q_OS_WIN
    return GetAsyncKeyState(virtual_key);
#else
    if (virtual_key != virtual_key::f12)
        return 0;
    if (!f12_)
        f12_ = f12_source();
    return f12_ ? f12_->f12_state() : qint16(0);
#endif
}

QSize SystemPlatform::screen_size() const {
    const QScreen* screen = qGuiApp ? QGuiApplication::primaryScreen() : nullptr;
    return screen ? screen->geometry().size() : fallback_screen_size;
}
