// SPDX-FileCopyrightText: 2026 Velmo-Entwicklerteam
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <QString>

// Shows what a start tells the user in a box of the system's own where the user would not see
// the error output; waits until it is closed. On Linux the line stays the only word.
void show_notice_box(const QString& text);
