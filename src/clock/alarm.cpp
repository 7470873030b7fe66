// SPDX-FileCopyrightText: 2026 Velmo-Entwicklerteam
// SPDX-License-Identifier: GPL-3.0-or-later

#include "clock/alarm.h"

#include "platform/platform.h"

#include <limits>

namespace {

// Holds the decisions behind the alarm and the recall as functions of their arguments, with no
// state kept here. For a matching tick the caller raises the count first and passes the result to
// shakes_at. The shake is computed in full as a list of positions before any move is made.
constexpr int shake_cycles = 10;
constexpr int largest_amplitude = 40;
constexpr int amplitude_step = 4;
constexpr double recall_factor = 1.05;

bool plain_digits(const QString& text) {
    if (text.isEmpty())
        return false;
    for (const QChar c : text) {
        if (c < QLatin1Char('0') || c > QLatin1Char('9'))
            return false;
    }
    return true;
}

// A box text against a two-digit field of the time text.
bool matches(const QString& field, const QString& box) {
    if (box == field)
        return true;
    // toInt would also accept a sign, so without this test "+9" would match 09.
    if (!plain_digits(box) || !plain_digits(field))
        return false;
    // Digits too large for an int make toInt return 0; box_ok keeps that from matching 00.
    bool box_ok = false;
    const int box_value = box.toInt(&box_ok);
    return box_ok && box_value == field.toInt();
}

} // namespace

bool is_leaving_minute(const QString& time_text, const QString& leaving_hour,
                       const QString& leaving_minute) {
    return matches(time_text.mid(0, 2), leaving_hour) &&
           matches(time_text.mid(3, 2), leaving_minute);
}

qint16 raised_alarm_count(qint16 alarm_count) {
    // Without this stop the cast would wrap to -32768, and the count would climb through 2 to 4
    // again and repeat the shake.
    if (alarm_count == std::numeric_limits<qint16>::max())
        return alarm_count;
    return static_cast<qint16>(alarm_count + 1);
}

bool shakes_at(qint16 alarm_count) {
    return alarm_count > 1 && alarm_count < 5;
}

QList<TwipPosition> shake_positions(float left, float top) {
    QList<TwipPosition> positions;
    positions.reserve((largest_amplitude / amplitude_step + 1) * shake_cycles * 4);
    TwipPosition at{left, top};
    // The last amplitude, 0, adds 40 entries that stay in place.
    for (int amplitude = largest_amplitude; amplitude >= 0; amplitude -= amplitude_step) {
        const float n = float(amplitude);
        for (int cycle = 0; cycle < shake_cycles; ++cycle) {
            // With n = 40 from (100, 200): (100, 240), (140, 240), (140, 200), (100, 200).
            at.top = at.top + n;
            positions.append(at);
            at.left = at.left + n;
            positions.append(at);
            at.top = at.top - n;
            positions.append(at);
            at.left = at.left - n;
            positions.append(at);
        }
    }
    return positions;
}

float recall_left(float screen_width_twips, float window_width_twips) {
    return float(double(screen_width_twips) - double(window_width_twips) * recall_factor);
}

bool f12_recall_requested(qint16 key_state) {
    // As a qint16, 0x8001 is -32767 and would not equal the positive mask without the cast.
    return quint16(key_state) == (key_bits::down | key_bits::pressed_since_last_query);
}
