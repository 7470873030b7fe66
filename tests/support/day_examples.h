// SPDX-FileCopyrightText: 2026 Velmo-Entwicklerteam
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

// Worked days, shared by the test of the day balance and by the test of "calc" in the window:
// the inputs as typed, the balance Velmo shows, whether it counts as negative (red), its
// minutes, and the week totals when the other four rows hold 1 hour (60 minutes) each.
struct DayExample {
    const char* name;
    const char *arrival_hour, *arrival_minute, *leaving_hour, *leaving_minute, *pause, *target;
    const char* balance;
    bool negative;
    const char* minutes;
    const char *total, *total_minutes;
};

inline constexpr DayExample day_examples[] = {
    {"half an hour over", "7", "00", "16", "19", "49", "8", "0,5", false, "30", "4,5", "270"},
    {"exactly the target", "7", "00", "15", "49", "49", "8", "0", false, "0", "4", "240"},
    {"fifteen digits", "7", "12", "16", "05", "30", "8", "0,383333333333333", false, "23", "4,38",
     "263"},
    {"order of the division", "7", "00", "15", "00", "49", "7", "0,183333333333334", false, "11",
     "4,18", "251"},
    {"two hours short", "8", "00", "14", "30", "30", "8", "-2", true, "-120", "2", "120"},
    {"leaving before the break ends", "8", "00", "8", "30", "49", "8", "-8,31666666666667", true,
     "-499", "-4,32", "-259"},
    {"no wrap past midnight", "22", "00", "6", "00", "0", "8", "-24", true, "-1440", "-20",
     "-1200"},
    {"first start defaults", "7", "7", "7", "7", "49", "7", "-7,81666666666667", true, "-469",
     "-3,82", "-229"},
    {"fractional hour", "7,5", "00", "16", "30", "30", "8", "0,5", false, "30", "4,5", "270"},
    {"leading zeros", "07", "05", "16", "05", "0", "9", "0", false, "0", "4", "240"},
};
