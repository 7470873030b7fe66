// SPDX-FileCopyrightText: 2026 Velmo-Entwicklerteam
// SPDX-License-Identifier: GPL-3.0-or-later

#include "platform/system_platform.h"

#include <QDeadlineTimer>
#include <QGuiApplication>
#include <QScreen>
#include <QThread>

namespace {

constexpr QSize fallback_screen_size(1024, 768);

} // namespace

QDateTime SystemPlatform::now() const {
    return QDateTime::currentDateTime();
}

QSize SystemPlatform::screen_size() const {
    const QScreen* screen = qGuiApp ? QGuiApplication::primaryScreen() : nullptr;
    return screen ? screen->geometry().size() : fallback_screen_size;
}

qint64 SystemPlatform::steady_ns() const {
    return QDeadlineTimer::current(Qt::PreciseTimer).deadlineNSecs();
}

void SystemPlatform::pause_ns(qint64 nanoseconds) {
    if (nanoseconds > 0)
        QThread::usleep(static_cast<unsigned long>(nanoseconds / 1000));
}
