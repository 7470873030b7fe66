// SPDX-FileCopyrightText: 2026 Velmo-Entwicklerteam
// SPDX-License-Identifier: GPL-3.0-or-later

#include "platform/portal_requests_unix.h"

#include "platform/f12_texts_unix.h"

#include <QDBusMetaType>
#include <QDBusObjectPath>

namespace {

// Builds what PortalKeyState sends to the GlobalShortcuts portal and turns the replies into plain
// values. Outgoing, a token gives both the path on which to listen and the options that name it to
// the portal, so the two must come from the same token. Incoming, a missing or wrongly typed value
// becomes an empty result instead of an error. The shortcut type must be registered before a list
// of it is sent or read.
const QString trigger_key = QStringLiteral("trigger_description");

} // namespace

QDBusArgument& operator<<(QDBusArgument& argument, const PortalShortcut& shortcut) {
    argument.beginStructure();
    argument << shortcut.id << shortcut.properties;
    argument.endStructure();
    return argument;
}

// Reads the fields in the order operator<< writes them; D-Bus structures carry no field names, so
// both must change together.
const QDBusArgument& operator>>(const QDBusArgument& argument, PortalShortcut& shortcut) {
    argument.beginStructure();
    argument >> shortcut.id >> shortcut.properties;
    argument.endStructure();
    return argument;
}

void register_portal_types() {
    // The element type goes first, as the list's D-Bus signature is built from it.
    qDBusRegisterMetaType<PortalShortcut>();
    qDBusRegisterMetaType<QList<PortalShortcut>>();
}

// For ":1.42" and "velmo1" the path ends in "/request/1_42/velmo1"; an object path allows neither
// colon nor dot.
QString portal_request_path(const QString& unique_name, const QString& token) {
    QString sender = unique_name;
    if (sender.startsWith(QLatin1Char(':')))
        sender.remove(0, 1);
    sender.replace(QLatin1Char('.'), QLatin1Char('_'));
    return portal::path + QStringLiteral("/request/") + sender + QLatin1Char('/') + token;
}

QList<PortalShortcut> velmo_shortcuts() {
    return {{portal::f12_id,
             {{QStringLiteral("description"), f12_shortcut_description()},
              {QStringLiteral("preferred_trigger"), QStringLiteral("F12")}}}};
}

QVariantMap request_options(const QString& token) {
    return {{QStringLiteral("handle_token"), token}};
}

QVariantMap create_session_options(const QString& token) {
    QVariantMap options = request_options(token);
    options.insert(QStringLiteral("session_handle_token"), portal::session_token);
    options.insert(QStringLiteral("shortcuts"), QVariant::fromValue(velmo_shortcuts()));
    return options;
}

QString session_handle_of(const QVariantMap& results) {
    // Portals have sent the handle as a string and as an object path.
    const QVariant handle = results.value(QStringLiteral("session_handle"));
    if (handle.metaType() == QMetaType::fromType<QDBusObjectPath>())
        return handle.value<QDBusObjectPath>().path();
    return handle.metaType() == QMetaType::fromType<QString>() ? handle.toString() : QString();
}

QList<PortalShortcut> shortcuts_of(const QVariantMap& results) {
    const QVariant list = results.value(QStringLiteral("shortcuts"));
    if (list.metaType() == QMetaType::fromType<QList<PortalShortcut>>())
        return list.value<QList<PortalShortcut>>();
    if (list.metaType() != QMetaType::fromType<QDBusArgument>())
        return {};
    const auto argument = list.value<QDBusArgument>();
    // Checked before the cast, since the extraction reads by position and relies on this layout.
    if (argument.currentSignature() != QStringLiteral("a(sa{sv})"))
        return {};
    return qdbus_cast<QList<PortalShortcut>>(argument);
}

// The first entry with Velmo's id decides. A trigger that is present but empty, or not convertible
// to text, gives no_key.
ShortcutBinding velmo_binding(const QList<PortalShortcut>& shortcuts) {
    for (const PortalShortcut& shortcut : shortcuts) {
        if (shortcut.id != portal::f12_id)
            continue;
        // A desktop that does not name the key at all is taken at its word that it is bound.
        if (!shortcut.properties.contains(trigger_key))
            return {ShortcutBinding::bound, {}};
        const QString trigger = shortcut.properties.value(trigger_key).toString();
        return {trigger.isEmpty() ? ShortcutBinding::no_key : ShortcutBinding::bound, trigger};
    }
    return {};
}
