// SPDX-FileCopyrightText: 2026 Velmo-Entwicklerteam
// SPDX-License-Identifier: GPL-3.0-or-later

#include "platform/start_ahead.h"

#include <QDBusConnection>
#include <QGuiApplication>
#include <dlfcn.h>
#include <malloc.h>

namespace {

// The threads that work ahead, and Qt's own, allocate from the program's one heap, where the
// room others have freed serves them. glibc would open a heap of its own for each thread, and its
// pages stay after the work is done: some 0,15 MiB more for the start's few threads.
void one_heap_for_all_threads() {
    mallopt(M_ARENA_MAX, 1);
}

} // namespace

std::jthread read_font_configuration_ahead() {
    one_heap_for_all_threads();
    // fontconfig is Qt's own: found among the libraries Qt has brought, so that Velmo neither
    // links nor builds against it. Its set-up is thread-safe; Qt later finds it done, or makes
    // its own at worst, as it would have anyway.
    using FontconfigInit = int (*)();
    const auto init = reinterpret_cast<FontconfigInit>(dlsym(RTLD_DEFAULT, "FcInit"));
    if (!init)
        return {};
    return std::jthread(init);
}

std::jthread connect_session_bus_ahead() {
    // Only the desktop platforms have the bridge; the offscreen one of the tests has none.
    const QString platform = QGuiApplication::platformName();
    if (platform != QLatin1String("xcb") && !platform.startsWith(QLatin1String("wayland")))
        return {};
    // Qt keeps one session bus connection for the whole program and hands it to whoever asks
    // next, the bridge among them; a failed attempt is kept as well and not made again.
    return std::jthread([] { QDBusConnection::sessionBus(); });
}
