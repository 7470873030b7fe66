// SPDX-FileCopyrightText: 2026 Velmo-Entwicklerteam
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "platform/key_press_tracker.h"
#include "platform/platform.h"

#include <QObject>
#include <memory>
#include <vector>

class KeySource;
class PortalKeyState;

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
    void ask_desktop_for_f12();
    // The one line on stderr when the desktop gives no F12, with what the user can do.
    QString portal_problem_line(const QString& problem) const;

    KeyPressTracker f12_;
    std::vector<std::unique_ptr<KeySource>> f12_watchers_;
    // What asks the desktop's global shortcuts for F12 on a Wayland desktop, and the context
    // in which it starts once the event loop runs.
    QObject portal_start_;
    std::unique_ptr<PortalKeyState> portal_;
    bool on_x11_ = false;
#endif
};
