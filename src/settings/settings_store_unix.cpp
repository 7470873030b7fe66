// SPDX-FileCopyrightText: 2026 Velmo-Entwicklerteam
// SPDX-License-Identifier: GPL-3.0-or-later

// On Linux the store is the INI file alone.
#include "settings/settings_store.h"

#include <QDir>
#include <QStandardPaths>

struct SettingsStore::SystemStore {};

SettingsStore::SettingsStore(QString file_path, QString unsaved_path)
    : file_path_(std::move(file_path))
    , system_(std::make_unique<SystemStore>()) {
    read_file(std::move(unsaved_path));
}

SettingsStore::SettingsStore(SettingsStore&&) noexcept = default;
SettingsStore& SettingsStore::operator=(SettingsStore&&) noexcept = default;
SettingsStore::~SettingsStore() = default;

SettingsStore SettingsStore::for_current_user() {
    const QString path = current_user_path();
    return SettingsStore(path, unsaved_path_for(path));
}

// $XDG_STATE_HOME is for what a program keeps of its state between runs, such as entries that
// are still to be saved; Qt 6.4 has no name for it yet.
QString SettingsStore::current_user_unsaved_folder() {
    QString state = qEnvironmentVariable("XDG_STATE_HOME");
    if (!QDir::isAbsolutePath(state))
        state = QDir::homePath() + QStringLiteral("/.local/state");
    return state + u'/' + application_name();
}

QString SettingsStore::identity() const {
    return file_identity(file_path_);
}

QString SettingsStore::current_user_path() {
    // Where QSettings keeps the file, worked out without QSettings, which would read it.
    return QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation) + u'/' +
           application_name() + u'/' + application_name() + QStringLiteral(".ini");
}

SettingsStore::StoredRead SettingsStore::stored_text(const QString& section,
                                                     const QString& key) const {
    return {document_.value(section, key)};
}

// Every text a file holds is an entry.
std::optional<QString> SettingsStore::read_notice() const {
    return std::nullopt;
}

std::optional<QString> SettingsStore::commit_to_store() {
    return commit_to_file();
}
