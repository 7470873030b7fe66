// SPDX-FileCopyrightText: 2026 Velmo-Entwicklerteam
// SPDX-License-Identifier: GPL-3.0-or-later

// On Windows the current user's store is the registry; a store in a given file works as on
// Linux.
#include "settings/settings_store.h"
#include "settings/unsaved_entries.h"

#include <QDir>
#include <QStandardPaths>

SettingsStore SettingsStore::for_current_user() {
    SettingsStore store = in_registry(application_name(), application_name());
    store.take_unsaved_entries(current_user_unsaved_folder() + u'/' +
                               unsaved_file_name(store.identity()));
    return store;
}

// The user's local application data (%LOCALAPPDATA%), which stays on this computer.
QString SettingsStore::current_user_unsaved_folder() {
    return QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation) + u'/' +
           application_name();
}

// The registry key has one name; a file is named as on Linux.
QString SettingsStore::identity() const {
    return registry_ ? file_path_ : file_identity(file_path_);
}

QString SettingsStore::current_user_path() {
    return RegistryStore::path_of(application_name(), application_name());
}

SettingsStore SettingsStore::in_registry(const QString& organization, const QString& application) {
    SettingsStore store{QString()};
    store.registry_.emplace(organization, application);
    store.file_path_ = store.registry_->path();
    return store;
}

std::optional<QString> SettingsStore::stored_text(const QString& section,
                                                  const QString& key) const {
    if (const std::optional<QString> text = document_.value(section, key))
        return text;
    if (!registry_)
        return std::nullopt;
    RegistryStore::Read read = registry_->value(section, key);
    if (!read.problem.isEmpty()) {
        const QString unreadable = QStringLiteral("„%1\\%2“ (%3)").arg(section, key, read.problem);
        if (!unreadable_.contains(unreadable, Qt::CaseInsensitive))
            unreadable_ << unreadable;
    }
    return read.text;
}

std::optional<QString> SettingsStore::read_notice() const {
    const QString key = QDir::toNativeSeparators(file_path_);
    if (unreadable_.size() == 1)
        return QStringLiteral("Der Wert %1 in „%2“ ließ sich nicht als Text lesen. Velmo zeigt "
                              "dafür die Vorgabe und ersetzt ihn beim Schließen durch den Text, "
                              "der dann im Feld steht.")
            .arg(unreadable_.first(), key);
    if (!unreadable_.isEmpty())
        return QStringLiteral("Die Werte %1 in „%2“ ließen sich nicht als Text lesen. Velmo "
                              "zeigt dafür die Vorgaben und ersetzt sie beim Schließen durch die "
                              "Texte, die dann in den Feldern stehen.")
            .arg(unreadable_.join(QStringLiteral(", ")), key);
    return std::nullopt;
}

std::optional<QString> SettingsStore::commit_to_store() {
    if (!registry_)
        return commit_to_file();
    if (const std::optional<QString> reason = registry_->write(document_.changes()))
        return reason;
    document_ = IniDocument();
    return std::nullopt;
}
