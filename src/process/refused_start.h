// SPDX-FileCopyrightText: 2026 Velmo-Entwicklerteam
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <QString>

// Tells the user why this start ends instead of showing Velmo's window (`problem`: one German
// sentence): on the error output, and where a window program has no console (Windows, started
// from the Start menu, say) in a message box too, so that the user does not see nothing happen.
void report_refused_start(const QString& problem);
