// SPDX-FileCopyrightText: 2026 Velmo-Entwicklerteam
// SPDX-License-Identifier: GPL-3.0-or-later

// Windows' uptime counter and key state, which see every program's keys themselves.
#include "platform/system_platform.h"

#include <windows.h>

// Windows answers for every key itself: nothing to keep.
class SystemPlatform::System {};

SystemPlatform::SystemPlatform() = default;

SystemPlatform::~SystemPlatform() = default;

qint64 SystemPlatform::uptime_ms() const {
    return qint64(GetTickCount64());
}

qint16 SystemPlatform::key_state(int virtual_key) {
    return GetAsyncKeyState(virtual_key);
}
