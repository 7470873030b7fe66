// SPDX-FileCopyrightText: 2026 Velmo-Entwicklerteam
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <QProcess>
#include <fcntl.h>
#include <stdlib.h>
#include <unistd.h>

// Gives the process a terminal as its input, as a start from a shell has, so that velmo writes
// what it has to say on its error output alone instead of showing a box. Kept with the
// process's own modifier, if it has one.
inline void start_in_a_terminal(QProcess& process) {
    const auto own = process.childProcessModifier();
    process.setChildProcessModifier([own] {
        if (own)
            own();
        const int terminal = ::posix_openpt(O_RDWR | O_NOCTTY);
        char name[128];
        if (terminal < 0 || ::grantpt(terminal) != 0 || ::unlockpt(terminal) != 0 ||
            ::ptsname_r(terminal, name, sizeof name) != 0)
            return;
        const int input = ::open(name, O_RDWR | O_NOCTTY);
        if (input >= 0)
            ::dup2(input, STDIN_FILENO);
    });
}
