// SPDX-FileCopyrightText: 2026 Velmo-Entwicklerteam
// SPDX-License-Identifier: GPL-3.0-or-later

#include "clock/second_ticker.h"

#include "platform/platform.h"

#include <QTime>

namespace {

qint64 whole_seconds(const QDateTime& moment) {
    return moment.toMSecsSinceEpoch() / 1000;
}

} // namespace

int ms_to_next_second(const QTime& time) {
    return 1000 - time.msec();
}

SecondTicker::SecondTicker(Platform& platform, QObject* parent)
    : QObject(parent)
    , platform_(platform) {
    timer_.setSingleShot(true);
    timer_.setTimerType(Qt::PreciseTimer);
    connect(&timer_, &QTimer::timeout, this, &SecondTicker::on_timeout);
}

void SecondTicker::start() {
    running_ = true;
    last_second_ = whole_seconds(platform_.now());
    arm();
}

void SecondTicker::stop() {
    running_ = false;
    timer_.stop();
}

void SecondTicker::arm() {
    timer_.start(ms_to_next_second(platform_.now().time()) + margin_ms);
}

void SecondTicker::on_timeout() {
    // A timer that runs out a little early, or a wall clock set back a little, would give one
    // second twice: wait for the next change instead.
    const qint64 second = whole_seconds(platform_.now());
    if (second != last_second_) {
        last_second_ = second;
        emit tick();
    }
    // Armed from the clock after the tick's work, so a long tick does not delay the next one.
    if (running_)
        arm();
}
