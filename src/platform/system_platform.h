// SPDX-FileCopyrightText: 2026 Velmo-Entwicklerteam
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "platform/key_press_tracker.h"
#include "platform/platform.h"

#include <QObject>
#include <memory>
#include <vector>

class KeyWatch;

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
    // The primary screen's whole geometry; 1024 × 768 when there is no screen.
    QSize screen_size() const override;

private:
#ifndef Q_OS_WIN
    void watch_f12();
    // Adds the watch through the desktop's global shortcuts, on a Wayland desktop.
    void ask_desktop_for_f12();

    KeyPressTracker f12_;
    std::vector<std::unique_ptr<KeyWatch>> f12_watches_;
    // The context in which the desktop is asked for F12 once the event loop runs, and in which
    // its answer is told.
    QObject portal_start_;
    bool on_x11_ = false;
#endif
};
