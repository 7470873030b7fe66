// SPDX-FileCopyrightText: 2026 Velmo-Entwicklerteam
// SPDX-License-Identifier: GPL-3.0-or-later

#include "widgets/hands.h"

#include "conversions/conversions.h"
#include "conversions/failure.h"
#include "widgets/turn_tables.h"

#include <cmath>
#include <limits>

namespace {

// pi with fourteen decimals, a little short of the exact value. The hands are placed with it so
// that each tip lands on the twip the clock face is laid out for; the last twip of several tips
// depends on it: 430 × sin 30° comes out as 214, not 215 as with the exact value.
constexpr double clock_pi = 3.14159265358979;
constexpr double radians_per_degree = clock_pi / 180;

// The hour hand turns by whole degrees, 0 to 719 over the day; the minute and second hands by
// sixths of them, 0 to 59.
const auto hour_turns = turn_table<720>([](int degrees) { return radians_per_degree * degrees; });
const auto minute_turns =
    turn_table<60>([](int steps) { return (radians_per_degree * 6) * steps; });

// Step `step` of `table`, the angle `radians` of a text that is no time of day computed.
template <typename Table> Turn turn(const Table& table, int step, double radians) {
    if (step >= 0 && step < int(table.size()))
        return table[step];
    return {std::sin(radians), std::cos(radians)};
}

// The clock works in 16-bit integers; a result beyond their range is an overflow.
qint16 checked_16(qint32 value) {
    if (value < std::numeric_limits<qint16>::min() || value > std::numeric_limits<qint16>::max())
        throw Failure::overflow();
    return static_cast<qint16>(value);
}

// The two characters of the time text from 0-based `position`, as a whole number.
qint16 time_field(const QString& time_text, int position) {
    return round_half_even_16(leading_value(time_text.mid(position, 2)));
}

// A hand from the centre, `length` twips long, turned clockwise from 12 o'clock by `angle`.
// Each tip coordinate is the centre plus a whole number of twips, rounded down.
HandLine hand(qint16 cx, qint16 cy, int length, Turn angle) {
    const double x2 = cx + floor_value(length * angle.sine);
    const double y2 = cy - floor_value(length * angle.cosine);
    return {float(cx), float(cy), float(x2), float(y2)};
}

} // namespace

Hands hand_positions(const ImageRect& image, const QString& time_text) {
    const qint16 cx = round_half_even_16(double(image.width) / 2 + image.left);
    const qint16 cy = round_half_even_16(double(image.height) / 2 + image.top);

    const qint16 seconds = time_field(time_text, 6);
    const qint16 minutes = time_field(time_text, 3);
    const qint16 hours = time_field(time_text, 0);

    // The hour hand moves on by one whole degree every two minutes; 0 to 719 over the day.
    const qint16 hour_angle = checked_16(checked_16(hours * 30) + minutes / 2);

    return {
        hand(cx, cy, hand_length::hour,
             turn(hour_turns, hour_angle, radians_per_degree * hour_angle)),
        hand(cx, cy, hand_length::minute,
             turn(minute_turns, minutes, (radians_per_degree * 6) * minutes)),
        hand(cx, cy, hand_length::second,
             turn(minute_turns, seconds, (radians_per_degree * 6) * seconds)),
    };
}
