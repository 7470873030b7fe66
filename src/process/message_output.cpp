// SPDX-FileCopyrightText: 2026 Velmo-Entwicklerteam
// SPDX-License-Identifier: GPL-3.0-or-later

#include "process/message_output.h"

#include "user_lines/velmo_lines.h"

#include <QString>
#include <cstdio>
#include <cstring>

namespace {

// Qt hands its messages to write_message, which picks out Velmo's by category; QT_NO_DEBUG decides
// whether the rest reach the earlier handler.
[[maybe_unused]] QtMessageHandler qt_output = nullptr;

void write_message(QtMsgType type, const QMessageLogContext& context, const QString& text) {
    // strcmp cannot take a null category, so such a message counts as Qt's.
    if (context.category && std::strcmp(context.category, velmo_lines().categoryName()) == 0) {
        write_velmo_line(text);
        return;
    }
#ifdef QT_NO_DEBUG
    // Qt ends the program after this.
    if (type == QtFatalMsg)
        write_velmo_line(QStringLiteral("Qt kann nicht weiterarbeiten; Velmo endet."));
#else
    qt_output(type, context, text);
#endif
}

} // namespace

void install_message_output() {
    // Call once: a second call would store write_message in qt_output, and debug builds would
    // recurse.
    qt_output = qInstallMessageHandler(write_message);
}
