// SPDX-FileCopyrightText: 2026 Velmo-Entwicklerteam
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "clock/window_placement.h"
#include "widgets/controls.h"

class Platform;

// The clock and the end-of-duty alarm: what each tick of the second ticker drives (the F12
// recall, the clock hands, the alarm with its shake), and hiding the window by a click on the
// clock.
class AlarmClock {
public:
    AlarmClock(Controls& controls, WindowPlacement& window, Platform& platform)
        : controls_(controls)
        , window_(window)
        , platform_(platform) {}

    // F12 test and recall, hand step, alarm test and effect, in this order.
    void tick();
    // Shakes the window: 440 moves of falling amplitude, ending where it started.
    void shake();
    // The click on the clock: the alarm counts afresh and the window goes out of the way.
    void clock_clicked();
    // What F12 does: the window visible at the top of the primary monitor, near its right edge.
    void recall();

    // Ticks that matched the leaving minute since the start or the last click on the clock.
    qint16 alarm_count() const { return alarm_count_; }

private:
    void alarm();

    Controls& controls_;
    WindowPlacement& window_;
    Platform& platform_;
    qint16 alarm_count_ = 0;
};
