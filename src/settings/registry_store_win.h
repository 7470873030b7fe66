// SPDX-FileCopyrightText: 2026 Velmo-Entwicklerteam
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "settings/ini_document.h"
#include "settings/registry_text_win.h"

#include <QList>
#include <QString>
#include <optional>

// Entries in the user's part of the Windows registry, in
// HKEY_CURRENT_USER\Software\<organization>\<application>\<section>: one REG_SZ value a key,
// holding the text exactly (no escaping, no decoding), so that regedit and scripts see what
// Velmo sees. The registry itself compares key
// and value names without regard to letter case.
//
// A value is read when it is asked for, from its own section only, and reading creates nothing.
// The registry cannot write several values as one; write() sets them one by one and, where one
// is refused, puts back what stood there before.
class RegistryStore {
public:
    RegistryStore(QString organization, QString application);

    // As Windows names it: \HKEY_CURRENT_USER\Software\<organization>\<application>.
    QString path() const { return path_of(organization_, application_); }
    static QString path_of(const QString& organization, const QString& application);

    // What the registry holds under a key.
    struct Read {
        std::optional<QString> text; // the entry's text; nothing when missing or no text
        QString problem;     // why a value that is there is no entry (its type and size), or empty
        bool denied = false; // the value, or its key, could not be read at all
    };
    Read value(const QString& section, const QString& key) const;

    // Writes all entries or none. On failure returns the reason, in German, for the user: which
    // entry was refused and whether the ones before it were changed and put back.
    [[nodiscard]] std::optional<QString> write(const QList<IniEntry>& entries) const;

private:
    struct Refusal;
    QString subkey() const; // Software\<organization>\<application>
    QString section_key(const QString& section) const;
    QStringList keys_to_create(const QList<IniEntry>& entries) const;
    Refusal set_values(const QList<IniEntry>& entries) const;
    QStringList put_back(const QList<IniEntry>& entries, qsizetype count,
                         const QList<std::optional<RegistryValue>>& before) const;

    QString organization_;
    QString application_;
};
