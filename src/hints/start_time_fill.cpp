// SPDX-FileCopyrightText: 2026 Velmo-Entwicklerteam
// SPDX-License-Identifier: GPL-3.0-or-later

#include "hints/start_time_fill.h"

// The character at index 2 is skipped unchecked, whatever it is.
ClockFields start_time_fields(const QString& start_time_text) {
    return {start_time_text.mid(0, 2), start_time_text.mid(3, 2)};
}
