// SPDX-FileCopyrightText: 2026 Velmo-Entwicklerteam
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "widgets/controls.h"

#include <QString>

// The hour and minute that "kommt-->" and "geht-->" copy into the time inputs.
struct ClockFields {
    QString hour;
    QString minute;
};

// Characters 1–2 and 4–5 of the start time text ("07:58:12" → "07", "58"); shorter texts give
// fewer characters, never a crash.
ClockFields start_time_fields(const QString& start_time_text);

// A click on "kommt-->" copies the start time's hour and minute into the arrival inputs, one on
// "geht-->" into the leaving inputs.
void wire_start_time_fill(QWidget* window, const Controls& controls);
