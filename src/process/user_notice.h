// SPDX-FileCopyrightText: 2026 Velmo-Entwicklerteam
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <QString>

// What a start has to tell the user (one German sentence each), said where the user looks: on
// the error output as "velmo: …", and where no terminal shows it also in a message box: always
// on Windows, whose window programs have no console (a box of the system's own, which needs no
// application object and no working Qt platform plugin), on Linux when Velmo was started from
// the desktop's menu, autostart or a key binding.

// Tells the user, and the start goes on (running without a lock, say).
void tell_user(const QString& text);

// Tells the user why this start ends instead of showing Velmo's window; gives `status`, with
// which the program then ends.
[[nodiscard]] int tell_user_and_end(const QString& problem, int status);
