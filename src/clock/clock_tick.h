// SPDX-FileCopyrightText: 2026 Velmo-Entwicklerteam
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "clock/window_state.h"
#include "model/controls.h"

#include <QTime>

class Platform;

// The tick of `Zeitgeber` and what it drives: the F12 recall, the clock hands, the end-of-duty
// alarm with its shake (`boing`), and hiding the window by a click on the clock.
class ClockTick {
public:
    ClockTick(Controls& controls, WindowPlacement& window, Platform& platform,
              WindowVariables& variables)
        : c_(controls)
        , window_(window)
        , platform_(platform)
        , vars_(variables) {}

    // F12 test and recall, hand step, alarm test and effect, in this order.
    void tick();
    // The hand step alone, for a time of day: how the clock is first drawn.
    void show_time(const QTime& time);
    // Shakes the window: 440 moves of falling amplitude, ending where it started.
    void boing();
    // The click on the clock: the alarm counts afresh and the window goes out of the way.
    void clock_clicked();
    // What F12 does: the window visible at the top of the screen, near its right edge.
    void recall();

private:
    void set_hands(const QString& time_text);
    void alarm();

    Controls& c_;
    WindowPlacement& window_;
    Platform& platform_;
    WindowVariables& vars_;
};
