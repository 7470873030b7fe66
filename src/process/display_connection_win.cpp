// SPDX-FileCopyrightText: 2026 Velmo-Entwicklerteam
// SPDX-License-Identifier: GPL-3.0-or-later

#include "process/display_connection.h"

// Windows always has its screen: there is no connection to watch. A platform plugin that is
// missing or broken is found before the application is made (display_problem()).
DisplayConnectionWatch::DisplayConnectionWatch() = default;
DisplayConnectionWatch::~DisplayConnectionWatch() = default;
