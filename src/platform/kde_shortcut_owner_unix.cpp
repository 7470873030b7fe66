// SPDX-FileCopyrightText: 2026 Velmo-Entwicklerteam
// SPDX-License-Identifier: GPL-3.0-or-later

#include "platform/kde_shortcut_owner_unix.h"

#include "platform/portal_requests_unix.h"

#include <QDBusArgument>

namespace {

constexpr int qt_key_f12 = 0x0100003b;

// One entry of the service's answer, type (ssssssaiai).
struct ShortcutInfo {
    QString action;
    QString component;
    QString component_name;
};

// Values come off the argument in the order of the signature, so the five that are not kept have
// to be read as well to reach the end of the structure.
ShortcutInfo read_info(const QDBusArgument& argument) {
    ShortcutInfo info;
    QString action_name, context, context_name;
    QList<int> keys, default_keys;
    argument.beginStructure();
    argument >> info.action >> action_name >> info.component >> info.component_name >> context >>
        context_name >> keys >> default_keys;
    argument.endStructure();
    return info;
}

} // namespace

QDBusMessage f12_owners_request() {
    QDBusMessage call = QDBusMessage::createMethodCall(
        QStringLiteral("org.kde.kglobalaccel"), QStringLiteral("/kglobalaccel"),
        QStringLiteral("org.kde.KGlobalAccel"), QStringLiteral("getGlobalShortcutsByKey"));
    call << qt_key_f12;
    return call;
}

QString other_f12_owner(const QDBusMessage& reply) {
    // An error reply or another signature ends here, so at(0) and the typed reads below find what
    // they expect.
    if (reply.type() != QDBusMessage::ReplyMessage ||
        reply.signature() != QStringLiteral("a(ssssssaiai)"))
        return {};
    const auto argument = reply.arguments().at(0).value<QDBusArgument>();
    argument.beginArray();
    QString owner;
    // Reads to the end of the array even after a match. With Velmo's own entry first and two
    // others after it, the first of the two gives the owner; one with an empty component_name goes
    // by its component.
    while (!argument.atEnd()) {
        const ShortcutInfo info = read_info(argument);
        if (info.action != portal::f12_id && owner.isEmpty())
            owner = info.component_name.isEmpty() ? info.component : info.component_name;
    }
    argument.endArray();
    return owner;
}
