// SPDX-FileCopyrightText: 2026 Velmo-Entwicklerteam
// SPDX-License-Identifier: GPL-3.0-or-later

#include "settings/settings_store.h"

#include "settings/private_file.h"

#include <QDir>
#include <QSettings>
#include <QStandardPaths>

namespace {

QString application_name() {
    return QStringLiteral("Velmo");
}

} // namespace

SettingsStore SettingsStore::for_current_user() {
#ifdef Q_OS_WIN
    return in_registry(application_name(), application_name());
#else
    return SettingsStore(current_user_path());
#endif
}

QString SettingsStore::current_user_path() {
#ifdef Q_OS_WIN
    return RegistryStore::path_of(application_name(), application_name());
#else
    // Where QSettings keeps the file, worked out without QSettings, which would read it.
    return QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation) + u'/' +
           application_name() + u'/' + application_name() + QStringLiteral(".ini");
#endif
}

SettingsStore::SettingsStore(QString file_path)
    : file_path_(std::move(file_path)) {
    const FileContent content = read_private_file(file_path_);
    document_ = IniDocument(decoded_store_text(content.bytes).utf8);
    if (!content.complete)
        read_problem_ = content.problem;
}

#ifdef Q_OS_WIN
SettingsStore SettingsStore::in_registry(const QString& organization, const QString& application) {
    SettingsStore store{QString()};
    store.registry_.emplace(organization, application);
    store.file_path_ = store.registry_->path();
    return store;
}
#endif

std::optional<QString> SettingsStore::read_failure() const {
    if (read_problem_.isEmpty())
        return std::nullopt;
    return QStringLiteral("Die gespeicherten Einträge in „%1“ ließen sich nicht lesen: %2. Velmo "
                          "lässt die Datei, wie sie ist, und speichert die Einträge dieser "
                          "Sitzung nicht.")
        .arg(QDir::toNativeSeparators(file_path_), read_problem_);
}

QString SettingsStore::read_setting(const QString& section, const QString& key,
                                    const QString& default_text) const {
    if (const std::optional<QString> text = document_.value(section, key))
        return *text;
#ifdef Q_OS_WIN
    if (registry_) {
        if (const std::optional<QString> text = registry_->value(section, key))
            return *text;
    }
#endif
    return default_text;
}

void SettingsStore::write_setting(const QString& section, const QString& key, const QString& text) {
    document_.set_value(section, key, text);
}

std::optional<QString> SettingsStore::commit() {
#ifdef Q_OS_WIN
    if (registry_) {
        if (const std::optional<QString> reason = registry_->write(document_.changes()))
            return failure_message(*reason);
        document_ = IniDocument();
        return std::nullopt;
    }
#endif
    if (document_.changes().isEmpty())
        return std::nullopt;
    // What was shown instead of the file's entries must not take their place.
    if (!read_problem_.isEmpty())
        return failure_message(read_problem_ +
                               QStringLiteral("; Velmo lässt sie deshalb, wie sie ist"));
    // The entries go into the file as it is now, so that whatever else was changed in it since
    // the store was made stays.
    const FileContent current = read_private_file(file_path_);
    if (!current.complete)
        return failure_message(current.problem);
    const StoreText text = decoded_store_text(current.bytes);
    IniDocument updated(text.utf8);
    for (const IniEntry& entry : document_.changes())
        updated.set_value(entry.section, entry.key, entry.text);
    const QByteArray utf8 = updated.to_bytes();
    if (const std::optional<QString> reason =
            replace_private_file(file_path_, encoded_store_text(utf8, text.encoding)))
        return failure_message(*reason);
    document_ = IniDocument(utf8);
    return std::nullopt;
}

QString SettingsStore::failure_message(const QString& reason) const {
    return QStringLiteral("Die Einträge konnten nicht in „%1“ gespeichert werden: %2.")
        .arg(QDir::toNativeSeparators(file_path_), reason);
}
