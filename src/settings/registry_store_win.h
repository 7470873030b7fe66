// SPDX-FileCopyrightText: 2026 Velmo-Entwicklerteam
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "settings/ini_document.h"

#include <QHash>
#include <QList>
#include <QString>
#include <QStringList>
#include <QVariant>
#include <optional>

// Entries in the user's part of the Windows registry, in the layout of QSettings' native format:
// HKEY_CURRENT_USER\Software\<organization>\<application>\<section>, one string value a key.
// The registry itself compares key and value names without regard to letter case.
//
// All values are read once, when the store is made, and only if its key exists: reading creates
// nothing. The registry cannot write several values as one; write() sets them one by one, reads
// each back, and where one is refused puts back what stood there before, so that a failed write
// leaves the entries as they were.
class RegistryStore {
public:
    RegistryStore(QString organization, QString application);

    // As Windows names it: \HKEY_CURRENT_USER\Software\<organization>\<application>.
    QString path() const { return path_of(organization_, application_); }
    static QString path_of(const QString& organization, const QString& application);

    std::optional<QString> value(const QString& section, const QString& key) const;

    // Writes all entries or none. On failure returns the reason, in German, for the user.
    [[nodiscard]] std::optional<QString> write(const QList<IniEntry>& entries);

private:
    QString subkey() const; // Software\<organization>\<application>
    QStringList keys_to_create(const QList<IniEntry>& entries) const;
    QList<QVariant> stored_values(const QList<IniEntry>& entries) const;
    qsizetype set_values(const QList<IniEntry>& entries) const;
    bool put_back(const QList<IniEntry>& entries, const QList<QVariant>& before,
                  const QStringList& created) const;

    QString organization_;
    QString application_;
    QHash<QString, QString> values_; // by "section/key" in lower case
};
