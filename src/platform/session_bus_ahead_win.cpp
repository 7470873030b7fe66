// SPDX-FileCopyrightText: 2026 Velmo-Entwicklerteam
// SPDX-License-Identifier: GPL-3.0-or-later

#include "platform/session_bus_ahead.h"

// Windows has no session bus; its accessibility needs none.
std::jthread connect_session_bus_ahead() {
    return {};
}
