// SPDX-FileCopyrightText: 2026 Velmo-Entwicklerteam
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <QObject>
#include <QTimer>

class Platform;
class QTime;

// Milliseconds from a time of day to the start of its next whole second: 1 to 1000.
int ms_to_next_second(const QTime& time);

// The clock's tick: once a second, each time just after the wall clock's second has changed, so
// that the second hand neither skips nor repeats a second and the leaving minute gets all its
// sixty ticks. A plain 1000 ms timer would drift against the wall clock; this one is armed anew
// on every tick for the time left to the next whole second. It keeps ticking while the window
// is hidden.
class SecondTicker : public QObject {
    Q_OBJECT

public:
    // How long after the change of the second the tick comes, so that the clock surely reads
    // the new second by then.
    static constexpr int margin_ms = 5;

    explicit SecondTicker(Platform& platform, QObject* parent = nullptr);

    // The first tick comes at the next change of the second.
    void start();
    void stop();
    bool is_running() const { return running_; }
    // How long, from its last arming, the ticker waits for the next tick: the time left to the
    // next whole second by the platform's clock, and the margin.
    int wait_ms() const { return timer_.interval(); }

signals:
    void tick();

private:
    void arm();
    void on_timeout();

    Platform& platform_;
    QTimer timer_;
    bool running_ = false;
    qint64 last_second_ = 0; // seconds since the epoch of the last tick, or of start()
};
