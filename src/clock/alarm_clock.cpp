// SPDX-FileCopyrightText: 2026 Velmo-Entwicklerteam
// SPDX-License-Identifier: GPL-3.0-or-later

#include "clock/alarm_clock.h"

#include "clock/alarm.h"
#include "clock/desk_places.h"
#include "conversions/conversions.h"
#include "platform/platform.h"
#include "widgets/clock_face.h"
#include "widgets/twips.h"

namespace {

// The shake takes about half a second in all, so that the eye can follow it.
constexpr qint64 shake_nanoseconds = 500'000'000;

} // namespace

void AlarmClock::tick() {
    if (f12_recall_requested(platform_.key_state(virtual_key::f12)))
        recall();
    // One reading of the time serves both the hands and the alarm.
    const QString now = time_text(platform_.now().time());
    controls_.clock_face->show_time(now);
    if (is_leaving_minute(now, controls_.leaving_hour->currentText(),
                          controls_.leaving_minute->currentText()))
        alarm();
}

void AlarmClock::recall() {
    const QPointF place = recall_place(platform_.monitors(), window_.outer_width());
    window_.set_left(float(place.x()));
    window_.set_top(float(place.y()));
    window_.make_visible();
}

void AlarmClock::alarm() {
    alarm_count_ = raised_alarm_count(alarm_count_);
    window_.show_in_front();
    window_.make_visible();
    if (shakes_at(alarm_count_))
        shake();
}

void AlarmClock::shake() {
    const QList<TwipPosition> moves = shake_positions(window_.left(), window_.top());
    const qint64 started = platform_.steady_ns();
    for (qsizetype i = 0; i < moves.size(); ++i) {
        window_.move_to(moves[i].left, moves[i].top);
        // Each move is paced to its share of the half second; no other event is handled meanwhile.
        // A move that took longer than its share gives the next ones less of a pause.
        const qint64 due = shake_nanoseconds * (i + 1) / moves.size();
        const qint64 wait = due - (platform_.steady_ns() - started);
        if (wait > 0)
            platform_.pause_ns(wait);
    }
}

void AlarmClock::clock_clicked() {
    alarm_count_ = 0;
    window_.make_invisible();
}
