// SPDX-FileCopyrightText: 2026 Velmo-Entwicklerteam
// SPDX-License-Identifier: GPL-3.0-or-later

// On Linux the store is the INI file alone.
#include "settings/settings_store.h"

#include <QStandardPaths>

SettingsStore SettingsStore::for_current_user() {
    return SettingsStore(current_user_path());
}

QString SettingsStore::current_user_path() {
    // Where QSettings keeps the file, worked out without QSettings, which would read it.
    return QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation) + u'/' +
           application_name() + u'/' + application_name() + QStringLiteral(".ini");
}

std::optional<QString> SettingsStore::stored_text(const QString& section,
                                                  const QString& key) const {
    return document_.value(section, key);
}

// Every text a file holds is an entry.
std::optional<QString> SettingsStore::read_notice() const {
    return std::nullopt;
}

std::optional<QString> SettingsStore::commit() {
    return commit_to_file();
}
