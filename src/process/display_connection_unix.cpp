// SPDX-FileCopyrightText: 2026 Velmo-Entwicklerteam
// SPDX-License-Identifier: GPL-3.0-or-later

#include "process/display_connection.h"
#include "user_lines/velmo_lines.h"

#include <QByteArray>
#include <QList>
#include <QString>
#include <cstdio>
#include <cstdlib>

namespace {

struct HeldMessage {
    QtMsgType type;
    QByteArray file, function, category;
    int line;
    QString text;
};

QtMessageHandler earlier_handler = nullptr;
QList<HeldMessage>* held = nullptr;

// What could not be reached, named as the user set it: the X display, the Wayland display, or
// both when Qt was to try one and then the other.
QString unreachable_message() {
    const QString platform = qEnvironmentVariable("QT_QPA_PLATFORM");
    const QString x11 = qEnvironmentVariable("DISPLAY");
    QString wayland = qEnvironmentVariable("WAYLAND_DISPLAY");
    if (wayland.isEmpty())
        wayland = QStringLiteral("wayland-0");
    const bool tried_x11 = platform.isEmpty() ? !x11.isEmpty() : platform.contains(u"xcb");
    const bool tried_wayland = platform.isEmpty() ? x11.isEmpty() : platform.contains(u"wayland");
    if (tried_x11 && tried_wayland)
        return QStringLiteral("Weder die grafische Anzeige „%1“ noch „%2“ ist erreichbar.")
            .arg(x11, wayland);
    return QStringLiteral("Die grafische Anzeige „%1“ ist nicht erreichbar.")
        .arg(tried_wayland ? wayland : x11);
}

void hold(QtMsgType type, const QMessageLogContext& context, const QString& text) {
    if (type == QtFatalMsg) {
        // Qt cannot go on without a display; nothing has been built that would need an end.
        write_velmo_line(unreachable_message());
        std::_Exit(2);
    }
    held->append(HeldMessage{type, QByteArray(context.file), QByteArray(context.function),
                             QByteArray(context.category), context.line, text});
}

} // namespace

DisplayConnectionWatch::DisplayConnectionWatch() {
    Q_ASSERT(!held);
    held = new QList<HeldMessage>;
    earlier_handler = qInstallMessageHandler(hold);
}

DisplayConnectionWatch::~DisplayConnectionWatch() {
    qInstallMessageHandler(earlier_handler);
    const QList<HeldMessage> messages = std::move(*held);
    delete held;
    held = nullptr;
    for (const HeldMessage& m : messages) {
        const QMessageLogContext context(m.file.isEmpty() ? nullptr : m.file.constData(), m.line,
                                         m.function.isEmpty() ? nullptr : m.function.constData(),
                                         m.category.isEmpty() ? nullptr : m.category.constData());
        if (earlier_handler)
            earlier_handler(m.type, context, m.text);
        else
            qt_message_output(m.type, context, m.text);
    }
}
