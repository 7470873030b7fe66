// SPDX-FileCopyrightText: 2026 Velmo-Entwicklerteam
// SPDX-License-Identifier: GPL-3.0-or-later

#include "process/user_notice.h"

#include "process/notice_box.h"
#include "user_lines/velmo_lines.h"

void tell_user(const QString& text) {
    qCWarning(velmo_lines, "%s", qUtf8Printable(text));
    show_notice_box(text);
}

int tell_user_and_end(const QString& problem, int status) {
    tell_user(problem);
    return status;
}
