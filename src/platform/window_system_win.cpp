// SPDX-FileCopyrightText: 2026 Velmo-Entwicklerteam
// SPDX-License-Identifier: GPL-3.0-or-later

#include "platform/window_system.h"

// Windows carries out a window's moves and changes at once; nothing waits in a queue.
void flush_window_system() {}

// On Windows Qt's own alert flashes the taskbar button already.
void set_urgency_hint(QWindow*, bool) {}

// Windows brings a window shown again in front by itself.
void keep_above_others(QWindow*, bool) {}
