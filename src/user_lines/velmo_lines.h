// SPDX-FileCopyrightText: 2026 Velmo-Entwicklerteam
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <QLoggingCategory>

// Velmo's own lines on the error output, each one German sentence for the user:
// qCWarning(velmo_lines, "%s", qUtf8Printable(text)) writes "velmo: text", the one way Velmo
// writes a line for the user. Qt's own messages go elsewhere (see the message output of the
// process).
Q_DECLARE_LOGGING_CATEGORY(velmo_lines)

// Writes "velmo: text" itself, for the message output that qCWarning ends in, and for a message
// handler of the start, which must not log.
void write_velmo_line(const QString& text);
