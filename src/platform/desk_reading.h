// SPDX-FileCopyrightText: 2026 Velmo-Entwicklerteam
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "platform/monitor.h"

// The monitors of the desk as the system reports them, in Qt's device-independent pixels: never
// empty, exactly one of them the primary. Without any, one monitor of 1024 × 768 at 0,0.
Desk read_desk();

// The desk made whole: a monitor of 1024 × 768 when there is none, the first one the primary
// when none or several are marked so.
Desk completed_desk(Desk desk);
