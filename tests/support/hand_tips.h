// SPDX-FileCopyrightText: 2026 Velmo-Entwicklerteam
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <QPointF>
#include <QString>
#include <QTest>

// Where the tips of the hour, minute and second hands lie at a time of day, in twips, on the
// dial where the window's layout puts it (centre 1098, 2982). The hands' own test and the test
// of the tick that sets them read the same rows.
struct HandTips {
    const char* time;
    QPointF hour, minute, second;
};

inline const HandTips hand_tips[] = {
    {"03:00:00", {1528, 2982}, {1098, 2387}, {1098, 2387}},
    // 430 × sin 305° = −352.24 goes down to −353.
    {"10:10:30", {745, 2736}, {1613, 2685}, {1098, 3577}},
    // 430 × sin 30° comes out just below 215.
    {"01:00:00", {1312, 2610}, {1098, 2387}, {1098, 2387}},
    {"00:00:00", {1098, 2552}, {1098, 2387}, {1098, 2387}},
    // The sine of 360° formed with the clock's pi is a tiny negative number.
    {"12:00:00", {1097, 2552}, {1098, 2387}, {1098, 2387}},
    {"09:00:00", {668, 2983}, {1098, 2387}, {1098, 2387}},
    {"21:00:00", {668, 2983}, {1098, 2387}, {1098, 2387}},
    {"15:00:00", {1528, 2982}, {1098, 2387}, {1098, 2387}},
    {"09:45:45", {699, 2821}, {503, 2983}, {503, 2983}},
    {"16:30:15", {1402, 3287}, {1098, 3577}, {1693, 2982}},
    {"23:59:59", {1090, 2553}, {1035, 2391}, {1035, 2391}},
    // Two minutes share one degree of the hour hand: 10:08 and 10:09 give A = 304.
    {"10:08:00", {741, 2742}, {1540, 2584}, {1098, 2387}},
    {"10:09:00", {741, 2742}, {1579, 2633}, {1098, 2387}},
};

// The rows as a data table: "time" (as the clock reads it, "10:10:30") and the three tips.
inline void add_hand_tip_rows() {
    QTest::addColumn<QString>("time");
    QTest::addColumn<QPointF>("hour");
    QTest::addColumn<QPointF>("minute");
    QTest::addColumn<QPointF>("second");
    for (const HandTips& row : hand_tips)
        QTest::newRow(row.time) << QString::fromLatin1(row.time) << row.hour << row.minute
                                << row.second;
}
