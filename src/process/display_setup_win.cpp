// SPDX-FileCopyrightText: 2026 Velmo-Entwicklerteam
// SPDX-License-Identifier: GPL-3.0-or-later

#include "process/display_setup.h"

// Windows always has its screen, and its platform plugin needs no settings before it starts.
QString missing_display_line() {
    return {};
}

void prepare_window_system() {}
