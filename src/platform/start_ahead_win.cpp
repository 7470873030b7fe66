// SPDX-FileCopyrightText: 2026 Velmo-Entwicklerteam
// SPDX-License-Identifier: GPL-3.0-or-later

#include "platform/start_ahead.h"

// Windows' font database has no fontconfig to read, and there is no session bus.
std::jthread read_font_configuration_ahead() {
    return {};
}

std::jthread connect_session_bus_ahead() {
    return {};
}
