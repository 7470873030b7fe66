// SPDX-FileCopyrightText: 2026 Velmo-Entwicklerteam
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <array>
#include <cmath>

// Sine and cosine of an angle that turns in whole steps: of the hands by whole degrees, minutes
// and seconds, of the pictures' marks by whole degrees. GCC works the tables out while it
// compiles (it folds std::sin and std::cos of constants, correctly rounded), so that no sine is
// computed while Velmo runs and the math library's sine code and tables, a quarter of a MiB, are
// never read in. Where a compiler cannot, the tables are filled at the start.
struct Turn {
    double sine;
    double cosine;
};

template <int Steps> using TurnTable = std::array<Turn, Steps>;

// The table of `Steps` steps; `radians(i)` is the angle of step i, computed as its user computes
// it.
template <int Steps, typename Radians> constexpr TurnTable<Steps> turn_table(Radians radians) {
    TurnTable<Steps> table{};
    for (int step = 0; step < Steps; ++step)
        table[step] = {std::sin(radians(step)), std::cos(radians(step))};
    return table;
}
