// SPDX-FileCopyrightText: 2026 Velmo-Entwicklerteam
// SPDX-License-Identifier: GPL-3.0-or-later

#include "dialogs/message_boxes.h"
#include "process/refused_start.h"

#include <cstdio>

// Sends the sentence both to stderr, as UTF-8, and to show_start_refused, without testing for a
// console.
void report_refused_start(const QString& problem) {
    std::fprintf(stderr, "velmo: %s\n", qUtf8Printable(problem));
    show_start_refused(problem);
}
