// SPDX-FileCopyrightText: 2026 Velmo-Entwicklerteam
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "platform/platform.h"

#include <QHash>
#include <QList>
#include <functional>

// A platform the test sets by hand: a clock that stands where it is put (or follows `clock`
// when that is set), an uptime, the monitors of the desk (one of 1920 × 1080 unless set), per
// key a queue of the states the next queries give (0 once the queue is empty), and a steady
// clock that only pauses move on, each noted. After the test changes the desk,
// tell_monitors_changed() tells the program as the system would.
class FakePlatform : public Platform {
public:
    QDateTime now() const override { return clock ? clock() : current_time; }
    qint64 uptime_ms() const override { return uptime; }
    qint16 key_state(int virtual_key) override {
        queried_keys.append(virtual_key);
        QList<qint16>& states = key_states[virtual_key];
        return states.isEmpty() ? qint16(0) : states.takeFirst();
    }
    Desk monitors() const override { return desk; }
    void on_monitors_changed(QObject*, std::function<void()> changed) override {
        monitors_changed = std::move(changed);
    }
    qint64 steady_ns() const override { return steady; }
    // A pause passes at once: the steady clock moves on by it.
    void pause_ns(qint64 nanoseconds) override {
        pauses.append(nanoseconds);
        steady += nanoseconds;
    }

    void tell_monitors_changed() const {
        if (monitors_changed)
            monitors_changed();
    }

    // A desk of one monitor of this size.
    static Desk one_monitor(QSize size) { return {{QRect(QPoint(0, 0), size), true}}; }

    QDateTime current_time{QDate(2026, 12, 23), QTime(8, 0)};
    std::function<QDateTime()> clock;
    qint64 uptime = 0;
    Desk desk = one_monitor(QSize(1920, 1080));
    std::function<void()> monitors_changed;
    QHash<int, QList<qint16>> key_states;
    QList<int> queried_keys;
    qint64 steady = 0;
    QList<qint64> pauses;
};
