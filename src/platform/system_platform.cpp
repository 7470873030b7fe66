// SPDX-FileCopyrightText: 2026 Velmo-Entwicklerteam
// SPDX-License-Identifier: GPL-3.0-or-later

#include "platform/system_platform.h"

#include "platform/desk_reading.h"

#include <QDeadlineTimer>
#include <QGuiApplication>
#include <QScreen>
#include <QThread>
#include <QTimer>

namespace {

// Told once Qt has finished with the change, so that the screens it lists are the new ones.
void tell_later(QObject* context, const std::function<void()>& changed) {
    // The zero timer fires from the event loop, and not at all if `context` is destroyed first.
    QTimer::singleShot(0, context, changed);
}

void watch_screen(QScreen* screen, QObject* context, const std::function<void()>& changed) {
    // The lambda keeps its own copy of `changed`, since the reference is gone by the time a screen
    // moves.
    QObject::connect(screen, &QScreen::geometryChanged, context,
                     [context, changed] { tell_later(context, changed); });
}

} // namespace

QDateTime SystemPlatform::now() const {
    return QDateTime::currentDateTime();
}

Desk SystemPlatform::monitors() const {
    return read_desk();
}

// Every connection ends with `context`. Notices are not merged: a change that raises two signals
// calls `changed` twice, and a second registration adds a second set of calls.
void SystemPlatform::on_monitors_changed(QObject* context, std::function<void()> changed) {
    // Without an application nothing is connected, and nothing here tries again later.
    if (!qGuiApp)
        return;
    for (QScreen* screen : QGuiApplication::screens())
        watch_screen(screen, context, changed);
    // A screen added changes nothing now, but its later moves count.
    QObject::connect(
        qGuiApp, &QGuiApplication::screenAdded, context,
        [context, changed](QScreen* screen) { watch_screen(screen, context, changed); });
    QObject::connect(qGuiApp, &QGuiApplication::screenRemoved, context,
                     [context, changed] { tell_later(context, changed); });
    QObject::connect(qGuiApp, &QGuiApplication::primaryScreenChanged, context,
                     [context, changed] { tell_later(context, changed); });
}

qint64 SystemPlatform::steady_ns() const {
    // A deadline of "now" is the clock's present reading, so only differences between two readings
    // mean anything.
    return QDeadlineTimer::current(Qt::PreciseTimer).deadlineNSecs();
}

void SystemPlatform::pause_ns(qint64 nanoseconds) {
    // Whole microseconds only: 1999 ns sleeps for 1 µs, 999 ns asks for 0. The check above keeps a
    // negative value from turning into a huge unsigned one.
    if (nanoseconds > 0)
        QThread::usleep(static_cast<unsigned long>(nanoseconds / 1000));
}
