// SPDX-FileCopyrightText: 2026 Velmo-Entwicklerteam
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <QString>

// The user this process runs for, as Windows names them (a SID such as "S-1-5-21-…"); empty
// when the system will not say. Names of the user's session that must not meet another user's
// (several users can share a session) carry it.
QString user_sid();
