// SPDX-FileCopyrightText: 2026 Velmo-Entwicklerteam
// SPDX-License-Identifier: GPL-3.0-or-later

#include "settings/registry_store_win.h"

#include <QSettings>
#include <QVariant>
#include <algorithm>
#include <windows.h>

namespace {

// The store's key as QSettings reads and writes it, without falling back to other keys.
class StoreKey : public QSettings {
public:
    StoreKey(const QString& organization, const QString& application)
        : QSettings(QSettings::NativeFormat, QSettings::UserScope, organization, application) {
        setFallbacksEnabled(false);
    }
};

// An entry's name for QSettings: its section is a group.
QString settings_name(const IniEntry& entry) {
    return entry.section + u'/' + entry.key;
}

QString lookup_name(const QString& section, const QString& key) {
    return (section + u'/' + key).toLower();
}

bool key_exists(const QString& subkey) {
    HKEY handle = nullptr;
    if (RegOpenKeyExW(HKEY_CURRENT_USER, reinterpret_cast<const wchar_t*>(subkey.utf16()), 0,
                      KEY_READ, &handle) != ERROR_SUCCESS)
        return false;
    RegCloseKey(handle);
    return true;
}

bool delete_tree(const QString& subkey) {
    return RegDeleteTreeW(HKEY_CURRENT_USER, reinterpret_cast<const wchar_t*>(subkey.utf16())) ==
           ERROR_SUCCESS;
}

bool lies_within(const QString& subkey, const QString& outer) {
    return subkey.compare(outer, Qt::CaseInsensitive) == 0 ||
           subkey.startsWith(outer + u'\\', Qt::CaseInsensitive);
}

} // namespace

RegistryStore::RegistryStore(QString organization, QString application)
    : organization_(std::move(organization))
    , application_(std::move(application)) {
    // QSettings makes the key as soon as it reads, so it is asked only when the key is there.
    if (!key_exists(subkey()))
        return;
    StoreKey registry(organization_, application_);
    for (const QString& section : registry.childGroups()) {
        registry.beginGroup(section);
        for (const QString& key : registry.childKeys())
            values_.insert(lookup_name(section, key), registry.value(key).toString());
        registry.endGroup();
    }
}

QString RegistryStore::path_of(const QString& organization, const QString& application) {
    return QStringLiteral("\\HKEY_CURRENT_USER\\Software\\%1\\%2").arg(organization, application);
}

QString RegistryStore::subkey() const {
    return QStringLiteral("Software\\%1\\%2").arg(organization_, application_);
}

std::optional<QString> RegistryStore::value(const QString& section, const QString& key) const {
    const auto found = values_.constFind(lookup_name(section, key));
    if (found == values_.constEnd())
        return std::nullopt;
    return *found;
}

// The outermost keys that do not exist yet and that writing the entries makes.
QStringList RegistryStore::keys_to_create(const QList<IniEntry>& entries) const {
    QStringList wanted{QStringLiteral("Software\\") + organization_, subkey()};
    for (const IniEntry& entry : entries)
        wanted << subkey() + u'\\' + entry.section;
    QStringList missing;
    for (const QString& key : wanted) {
        const bool inside_missing =
            std::any_of(missing.cbegin(), missing.cend(),
                        [&](const QString& m) { return lies_within(key, m); });
        if (!inside_missing && !key_exists(key))
            missing << key;
    }
    return missing;
}

std::optional<QString> RegistryStore::write(const QList<IniEntry>& entries) {
    if (entries.isEmpty())
        return std::nullopt;
    const QStringList created = keys_to_create(entries);
    const QList<QVariant> before = stored_values(entries);
    const qsizetype refused = set_values(entries);
    if (refused < 0) {
        for (const IniEntry& entry : entries)
            values_.insert(lookup_name(entry.section, entry.key), entry.text);
        return std::nullopt;
    }
    const QString refused_key = entries[refused].key.left(40);
    if (put_back(entries, before, created))
        return QStringLiteral("die Registrierung hat den Eintrag „%1“ nicht angenommen; alle "
                              "Einträge sind so geblieben, wie sie waren")
            .arg(refused_key);
    return QStringLiteral("die Registrierung hat den Eintrag „%1“ nicht angenommen, und die "
                          "Einträge davor ließen sich nicht alle zurücksetzen")
        .arg(refused_key);
}

// The values as they stand now; invalid where there is none.
QList<QVariant> RegistryStore::stored_values(const QList<IniEntry>& entries) const {
    QList<QVariant> values(entries.size());
    if (!key_exists(subkey()))
        return values;
    StoreKey registry(organization_, application_);
    for (qsizetype i = 0; i < entries.size(); ++i)
        values[i] = registry.value(settings_name(entries[i]));
    return values;
}

// Sets the values one by one and reads them back. Gives the index of the first one the registry
// refused or did not keep, or -1 when all are stored.
qsizetype RegistryStore::set_values(const QList<IniEntry>& entries) const {
    StoreKey registry(organization_, application_);
    for (qsizetype i = 0; i < entries.size(); ++i) {
        registry.setValue(settings_name(entries[i]), entries[i].text);
        if (registry.status() != QSettings::NoError)
            return i;
    }
    registry.sync();
    for (qsizetype i = 0; i < entries.size(); ++i) {
        const QVariant stored = registry.value(settings_name(entries[i]));
        if (!stored.isValid() || stored.toString() != entries[i].text)
            return i;
    }
    return -1;
}

// Puts back what stood there before a refused write: values get their old texts, or go where
// there were none; keys the write made go as a whole, once QSettings has let go of them (it
// makes its key again whenever it touches it).
bool RegistryStore::put_back(const QList<IniEntry>& entries, const QList<QVariant>& before,
                             const QStringList& created) const {
    const auto inside_created = [&](const QString& section) {
        const QString key = subkey() + u'\\' + section;
        return std::any_of(created.cbegin(), created.cend(),
                           [&](const QString& c) { return lies_within(key, c); });
    };
    bool restored = true;
    if (!std::all_of(entries.cbegin(), entries.cend(),
                     [&](const IniEntry& e) { return inside_created(e.section); })) {
        StoreKey registry(organization_, application_);
        for (qsizetype i = 0; i < entries.size(); ++i) {
            if (inside_created(entries[i].section))
                continue;
            const QString name = settings_name(entries[i]);
            if (before[i].isValid())
                registry.setValue(name, before[i]);
            else
                registry.remove(name);
        }
        registry.sync();
        restored = registry.status() == QSettings::NoError;
    }
    for (const QString& key : created)
        restored = delete_tree(key) && restored;
    return restored;
}
