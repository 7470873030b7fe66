// SPDX-FileCopyrightText: 2026 Velmo-Entwicklerteam
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <QDBusArgument>
#include <QList>
#include <QMetaType>
#include <QString>
#include <QVariantMap>

// The pieces of the desktop's GlobalShortcuts portal (org.freedesktop.portal.GlobalShortcuts)
// that Velmo uses to have F12 reported while other programs have the focus: names, the
// options of its requests and the reading of its answers.

namespace portal {
inline const QString service = QStringLiteral("org.freedesktop.portal.Desktop");
inline const QString path = QStringLiteral("/org/freedesktop/portal/desktop");
inline const QString shortcuts_interface = QStringLiteral("org.freedesktop.portal.GlobalShortcuts");
inline const QString request_interface = QStringLiteral("org.freedesktop.portal.Request");
inline const QString registry_service = QStringLiteral("org.freedesktop.host.portal.Registry");

// Kept the same from start to start: the desktop remembers the key under it, and a second
// session name asking for a key that the first one holds gets none.
inline const QString session_token = QStringLiteral("velmo");
inline const QString f12_id = QStringLiteral("velmo-einblenden");

// Answer codes of the Response signal.
inline constexpr uint success = 0;
inline constexpr uint cancelled = 1;
} // namespace portal

// One entry of the portal's shortcut lists (D-Bus type (sa{sv})): an id and its properties,
// "description" and "preferred_trigger" when asked for, "trigger_description" in answers.
struct PortalShortcut {
    QString id;
    QVariantMap properties;
};
Q_DECLARE_METATYPE(PortalShortcut)

QDBusArgument& operator<<(QDBusArgument& argument, const PortalShortcut& shortcut);
const QDBusArgument& operator>>(const QDBusArgument& argument, PortalShortcut& shortcut);

// Makes the shortcut list known to QtDBus; call once before the first request.
void register_portal_types();

// The object path on which the portal answers the request made with `token` by the connection
// named `unique_name` (":1.42").
QString portal_request_path(const QString& unique_name, const QString& token);

// Velmo's one shortcut: F12, described as the desktop's settings will list it.
QList<PortalShortcut> velmo_shortcuts();

// Options of a request answered on the path of `token`.
QVariantMap request_options(const QString& token);

// Options of CreateSession: the fixed session name, and the shortcut itself, from which some
// desktops (Plasma 5.27) bind the key at once.
QVariantMap create_session_options(const QString& token);

// The session handle in the results of CreateSession; empty when there is none.
QString session_handle_of(const QVariantMap& results);

// The "shortcuts" list of ListShortcuts' or BindShortcuts' results; empty when missing or
// not of the portal's type.
QList<PortalShortcut> shortcuts_of(const QVariantMap& results);

// Where Velmo's shortcut stands in a list the desktop gave back.
struct ShortcutBinding {
    enum State {
        missing, // not in the list: it still has to be asked for
        no_key,  // listed without a key: the key went to another program
        bound,
    } state = missing;
    QString trigger; // the key as the desktop names it ("F12"), when it says
};
ShortcutBinding velmo_binding(const QList<PortalShortcut>& shortcuts);
