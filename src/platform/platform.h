// SPDX-FileCopyrightText: 2026 Velmo-Entwicklerteam
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "platform/monitor.h"

#include <QDateTime>
#include <functional>

class QObject;

// Everything Velmo asks of the computer it runs on: the date and time of day, the time since the
// computer was switched on, the system-wide state of a key, the monitors of the desk and a steady
// clock to pace by.
// The program uses the real implementation (SystemPlatform); tests use a fake they can set.
class Platform {
public:
    virtual ~Platform() = default;

    // The local date and time of day.
    virtual QDateTime now() const = 0;

    // Milliseconds since the computer was switched on, time spent suspended included.
    virtual qint64 uptime_ms() const = 0;

    // The state of a key by its Windows virtual-key code (F12 is 123), in the form Windows'
    // GetAsyncKeyState gives it: bit 15 set while the key is down, bit 0 set when it has been
    // pressed since the previous query of the same key. Each query clears the pressed bit.
    virtual qint16 key_state(int virtual_key) = 0;

    // The monitors of the desk, each whole (not only the part left free by panels) at its place,
    // in device-independent pixels; never empty, exactly one of them the primary.
    virtual Desk monitors() const = 0;

    // Calls `changed` once the event loop runs again after a monitor was taken away, moved or
    // resized, or another one became the primary, for as long as `context` lives. A monitor
    // added calls nothing.
    virtual void on_monitors_changed(QObject* context, std::function<void()> changed) = 0;

    // A steady clock for pacing what the program does, in nanoseconds from some moment of its
    // own: never set back, unlike the time of day.
    virtual qint64 steady_ns() const = 0;

    // Waits this long, handling nothing meanwhile (the shake's pacing).
    virtual void pause_ns(qint64 nanoseconds) = 0;
};

namespace virtual_key {
inline constexpr int f12 = 123;
}

namespace key_bits {
inline constexpr quint16 down = 0x8000;
inline constexpr quint16 pressed_since_last_query = 0x0001;
} // namespace key_bits
