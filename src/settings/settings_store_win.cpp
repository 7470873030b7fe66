// SPDX-FileCopyrightText: 2026 Velmo-Entwicklerteam
// SPDX-License-Identifier: GPL-3.0-or-later

// On Windows the current user's store is the registry; a store in a given file works as on
// Linux.
#include "settings/registry_store_win.h"
#include "settings/settings_in_registry_win.h"
#include "settings/settings_store.h"
#include "settings/unsaved_entries.h"

#include <QDir>
#include <QStandardPaths>

struct SettingsStore::SystemStore {
    std::optional<RegistryStore> registry;
    // Values met by the reads that are no entry, each with its type and size or why it could
    // not be read; kept by the reads for read_notice(), so they change what the store says, not
    // what it holds.
    QStringList unreadable;
    bool any_denied = false; // one of them could not be read at all
};

SettingsStore::SettingsStore(QString file_path, QString unsaved_path)
    : file_path_(std::move(file_path))
    , system_(std::make_unique<SystemStore>()) {
    read_file(std::move(unsaved_path));
}

SettingsStore::SettingsStore(SettingsStore&&) noexcept = default;
SettingsStore& SettingsStore::operator=(SettingsStore&&) noexcept = default;
SettingsStore::~SettingsStore() = default;

SettingsStore SettingsStore::for_current_user() {
    const QString name = application_name();
    return settings_in_registry(name, name,
                                current_user_unsaved_folder() + u'/' +
                                    unsaved_file_name(RegistryStore::path_of(name, name)));
}

// The user's local application data (%LOCALAPPDATA%), which stays on this computer.
QString SettingsStore::current_user_unsaved_folder() {
    return QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation) + u'/' +
           application_name();
}

// The registry key has one name; a file is named as on Linux.
QString SettingsStore::identity() const {
    return system_->registry ? file_path_ : file_identity(file_path_);
}

QString SettingsStore::current_user_path() {
    return RegistryStore::path_of(application_name(), application_name());
}

SettingsStore settings_in_registry(const QString& organization, const QString& application,
                                   const QString& unsaved_path) {
    SettingsStore store{QString()};
    store.system_->registry.emplace(organization, application);
    store.file_path_ = store.system_->registry->path();
    if (!unsaved_path.isEmpty())
        store.take_unsaved_entries(unsaved_path);
    return store;
}

SettingsStore::StoredRead SettingsStore::stored_text(const QString& section,
                                                     const QString& key) const {
    if (const std::optional<QString> text = document_.value(section, key))
        return {text};
    if (!system_->registry)
        return {};
    RegistryStore::Read read = system_->registry->value(section, key);
    if (!read.problem.isEmpty()) {
        const QString unreadable = QStringLiteral("„%1\\%2“ (%3)").arg(section, key, read.problem);
        QStringList& told = system_->unreadable;
        if (!told.contains(unreadable, Qt::CaseInsensitive))
            told << unreadable;
        system_->any_denied = system_->any_denied || read.denied;
    }
    return {read.text, read.denied};
}

std::optional<QString> SettingsStore::read_notice() const {
    const QString key = QDir::toNativeSeparators(file_path_);
    const QStringList& unreadable = system_->unreadable;
    const QString denied =
        system_->any_denied ? QStringLiteral(" Einen Wert, der sich nicht lesen ließ, ersetzt "
                                             "Velmo nur durch einen anderen Text als die Vorgabe.")
                            : QString();
    if (unreadable.size() == 1)
        return QStringLiteral("Der Wert %1 in „%2“ ließ sich nicht als Text lesen. Velmo zeigt "
                              "dafür die Vorgabe und ersetzt ihn beim Schließen durch den Text, "
                              "der dann im Feld steht.%3")
            .arg(unreadable.first(), key, denied);
    if (!unreadable.isEmpty())
        return QStringLiteral("Die Werte %1 in „%2“ ließen sich nicht als Text lesen. Velmo "
                              "zeigt dafür die Vorgaben und ersetzt sie beim Schließen durch die "
                              "Texte, die dann in den Feldern stehen.%3")
            .arg(unreadable.join(QStringLiteral(", ")), key, denied);
    return std::nullopt;
}

std::optional<QString> SettingsStore::commit_to_store() {
    if (!system_->registry)
        return commit_to_file();
    if (const std::optional<QString> reason = system_->registry->write(document_.changes()))
        return reason;
    document_ = IniDocument();
    return std::nullopt;
}
