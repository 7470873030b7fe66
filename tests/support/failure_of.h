// SPDX-FileCopyrightText: 2026 Velmo-Entwicklerteam
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "conversions/failure.h"

#include <optional>

// The failure a step raises, or nothing when it runs to its end: a case that expects a failure
// checks that there is one and then what it says.
template <typename Step> std::optional<Failure> failure_of(Step&& step) {
    try {
        step();
    } catch (const Failure& failure) {
        return failure;
    }
    return std::nullopt;
}
