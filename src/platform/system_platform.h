// SPDX-FileCopyrightText: 2026 Velmo-Entwicklerteam
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "platform/platform.h"

#include <memory>

// The computer Velmo runs on: the local clock, the time since switch-on, the primary screen and
// the F12 key as the system sees it. Create it after the QGuiApplication.
class SystemPlatform : public Platform {
public:
    SystemPlatform();
    ~SystemPlatform() override;

    QDateTime now() const override;
    qint64 uptime_ms() const override;
    // Windows' own GetAsyncKeyState. Only F12 is watched outside Windows; any other key reads
    // as up.
    qint16 key_state(int virtual_key) override;
    // Qt's screens, on Windows the system's own list (EnumDisplayMonitors).
    Desk monitors() const override;
    // Qt's notices of screens removed, moved or resized and of a new primary.
    void on_monitors_changed(QObject* context, std::function<void()> changed) override;
    // The system's monotonic clock; the pause sleeps the thread.
    qint64 steady_ns() const override;
    void pause_ns(qint64 nanoseconds) override;

private:
    // What one system keeps to read the key state: on Linux the watches on F12, which Windows
    // needs none of. Defined in system_platform_unix.cpp and system_platform_win.cpp.
    class System;
    std::unique_ptr<System> system_;
};
