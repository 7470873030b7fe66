// SPDX-FileCopyrightText: 2026 Velmo-Entwicklerteam
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <QtGlobal>

// Watches Qt's first connection to the display while it lives. A display that is named (DISPLAY,
// WAYLAND_DISPLAY) but cannot be reached ends the program with one German line on the error
// output and exit status 2, as a missing display does, instead of Qt's English messages and
// abort. Qt's messages meanwhile are held back and passed on when the connection stands.
//
// Made right before the QApplication, destroyed right after it; one at a time. On Windows, which
// has no display to reach, it does nothing.
class DisplayConnectionWatch {
public:
    DisplayConnectionWatch();
    ~DisplayConnectionWatch();
    Q_DISABLE_COPY_MOVE(DisplayConnectionWatch)
};
