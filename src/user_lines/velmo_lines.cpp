// SPDX-FileCopyrightText: 2026 Velmo-Entwicklerteam
// SPDX-License-Identifier: GPL-3.0-or-later

#include "user_lines/velmo_lines.h"

#include <cstdio>

// Defines the log category and writes a prefixed line straight to stderr, without going through
// Qt's logging.
Q_LOGGING_CATEGORY(velmo_lines, "velmo")

void write_velmo_line(const QString& text) {
    std::fprintf(stderr, "velmo: %s\n", qUtf8Printable(text));
    std::fflush(stderr);
}
