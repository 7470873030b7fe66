// SPDX-FileCopyrightText: 2026 Velmo-Entwicklerteam
// SPDX-License-Identifier: GPL-3.0-or-later

#include "platform/session_bus_ahead.h"

#include <QDBusConnection>
#include <QGuiApplication>

std::jthread connect_session_bus_ahead() {
    // Only the desktop platforms have the bridge; the offscreen one of the tests has none.
    const QString platform = QGuiApplication::platformName();
    if (platform != QLatin1String("xcb") && !platform.startsWith(QLatin1String("wayland")))
        return {};
    // Qt keeps one session bus connection for the whole program and hands it to whoever asks
    // next, the bridge among them; a failed attempt is kept as well and not made again.
    return std::jthread([] { QDBusConnection::sessionBus(); });
}
