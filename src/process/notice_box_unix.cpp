// SPDX-FileCopyrightText: 2026 Velmo-Entwicklerteam
// SPDX-License-Identifier: GPL-3.0-or-later

#include "dialogs/message_boxes.h"
#include "process/notice_box.h"

#include <QApplication>
#include <unistd.h>

namespace {

// A terminal on any of the three: the user sees the line there.
bool in_a_terminal() {
    return ::isatty(STDIN_FILENO) || ::isatty(STDOUT_FILENO) || ::isatty(STDERR_FILENO);
}

} // namespace

void show_notice_box(const QString& text) {
    if (in_a_terminal() || !qobject_cast<QApplication*>(QCoreApplication::instance()))
        return;
    show_start_notice(text);
}
