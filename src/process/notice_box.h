// SPDX-FileCopyrightText: 2026 Velmo-Entwicklerteam
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <QString>

// Shows what a start tells the user in a message box where the user would not see the error
// output; waits until it is closed. On Windows, whose window programs have no console, always,
// in a box of the system's own. On Linux when no terminal is attached (Velmo started from the
// desktop's menu, autostart or a key binding) and the application object exists to show one.
void show_notice_box(const QString& text);
