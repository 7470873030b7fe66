// SPDX-FileCopyrightText: 2026 Velmo-Entwicklerteam
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <QList>
#include <QString>

// The end-of-duty alarm and the F12 recall: what the tick decides, apart from the window.

// Whether the tick's time of day "HH:MM:SS" lies in the leaving minute the boxes `leaving_hour`
// and `leaving_minute` hold. A box text matches its clock field when it is the same two characters,
// or when it is a whole number in plain digits of the same value: "9" and "5" match 09:05.
bool is_leaving_minute(const QString& time_text, const QString& leaving_hour,
                       const QString& leaving_minute);

// `alarm_count` after one more matching tick; it stops at 32767 instead of failing.
qint16 raised_alarm_count(qint16 alarm_count);

// Whether a matching tick that brought `alarm_count` to this value shakes the window:
// the second, third and fourth since the last reset do.
bool shakes_at(qint16 alarm_count);

// A window position in twips, as the window moves compute it.
struct TwipPosition {
    float left, top;
    friend bool operator==(const TwipPosition&, const TwipPosition&) = default;
};

// The shake: for each amplitude n = 40, 36, …, 0 ten cycles of down, right, up and left by n,
// 440 moves in all. Gives the window's position after each move, starting from (left, top).
QList<TwipPosition> shake_positions(float left, float top);

// Where the recall puts the window's left edge: 5 % of its width short of the screen's right
// edge. The top goes to 0.
float recall_left(float screen_width_twips, float window_width_twips);

// Whether a key state, as GetAsyncKeyState gives it, asks for the recall: F12 down now and
// pressed since the previous query (0x8001), nothing else.
bool f12_recall_requested(qint16 key_state);
