// SPDX-FileCopyrightText: 2026 Velmo-Entwicklerteam
// SPDX-License-Identifier: GPL-3.0-or-later

#include "platform/system_platform.h"

#include <QGuiApplication>
#include <QScreen>

namespace {

constexpr QSize fallback_screen_size(1024, 768);

} // namespace

QDateTime SystemPlatform::now() const {
    return QDateTime::currentDateTime();
}

QSize SystemPlatform::screen_size() const {
    // The pointer is null both before the application object exists and while it has no primary
    // screen, so either case ends in the fallback size.
    const QScreen* screen = qGuiApp ? QGuiApplication::primaryScreen() : nullptr;
    return screen ? screen->geometry().size() : fallback_screen_size;
}
