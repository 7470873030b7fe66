#pragma once

#include "platform/platform.h"

#include <memory>

class KeySource;

// The computer Velmo runs on: the local clock, the time since switch-on, the primary screen and
// the F12 key as the system sees it. Create it after the QGuiApplication.
class SystemPlatform : public Platform {
public:
    SystemPlatform();
    ~SystemPlatform() override;

    QDateTime now() const override;
    qint64 uptime_ms() const override;
    // Only F12 is watched outside Windows; any other key reads as up.
    qint16 key_state(int virtual_key) override;
    // The primary screen's whole geometry; 1024 × 768 when there is no screen.
    QSize screen_size() const override;

private:
    std::unique_ptr<KeySource> f12_;
};
