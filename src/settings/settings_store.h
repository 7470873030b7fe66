// SPDX-FileCopyrightText: 2026 Velmo-Entwicklerteam
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "settings/ini_document.h"
#include "settings/store_encoding.h"

#include <QList>
#include <QString>
#include <memory>
#include <optional>

// The per-user store of Velmo's entries. On Linux it is the INI file that QSettings uses for
// application "Velmo" ($XDG_CONFIG_HOME/Velmo/Velmo.ini), on Windows the user's part of the
// registry (HKEY_CURRENT_USER\Software\Velmo\Velmo). Sections and keys compare without regard
// to letter case; values come back as the exact texts written.
//
// The store is read once, when it is made; reads answer from memory. Writes collect in memory
// until commit(), which puts all of them at once into the store as it is then, so that what
// others changed in it meanwhile stays: a file is replaced as a whole or not at all, and is
// readable by its user only; in the registry a refused value puts back the ones before it.
//
// Entries a commit could not write are kept in a file of the user's own (unsaved_entries.h),
// when the store is given one; the next store made on it takes them up again. The file belongs
// to this store alone: another store neither reads, replaces nor removes it.
class SettingsStore {
public:
    // The store of the current user: $XDG_CONFIG_HOME/Velmo/Velmo.ini on Linux, the registry
    // on Windows.
    static SettingsStore for_current_user();
    // Where that store lies (on Windows the registry key's name); reads nothing.
    static QString current_user_path();
    // Where the store at `store_path` keeps the entries it could not write: a file named after
    // the store in Velmo's folder of $XDG_STATE_HOME (~/.local/state), on Windows of
    // %LOCALAPPDATA%. Not beside the store, whose folder may be the very one that refuses them.
    static QString unsaved_path_for(const QString& store_path);
    // A store in a given file; with `unsaved_path`, one that keeps there what it cannot write.
    explicit SettingsStore(QString file_path, QString unsaved_path = QString());
    SettingsStore(SettingsStore&&) noexcept;
    SettingsStore& operator=(SettingsStore&&) noexcept;
    ~SettingsStore();

    // The file, or on Windows the registry key, as Windows writes it.
    QString file_path() const { return file_path_; }

    // When the file could not be read whole as the store was made (no permission, a folder or
    // a FIFO in its place, far too large): a German message for the user naming the file and
    // the reason. The store then answers with what it could read, or the defaults, and never
    // writes the file, which stays as it is.
    std::optional<QString> read_failure() const;

    // On Windows, when values read so far were there but no entry (a registry value of another
    // type or size than a text, or one the user may not read): a German message for the user
    // naming each. Those entries got their defaults. A commit() replaces a value of another type
    // with the text of its control; one that could not be read it replaces only with a text
    // other than the default shown, since what Velmo could not read and the user did not type
    // must never take the place of what the store holds.
    std::optional<QString> read_notice() const;

    // When entries that an earlier commit could not write were kept: a German message for the
    // user naming them, the store and the file they are kept in. They read as if set since, so
    // they come back in the window, and the next commit writes them; once one succeeds, the file
    // is removed. Also when that file cannot be used (it cannot be read whole, is a link, or is
    // another store's): the message says so, and the file is left as it is.
    std::optional<QString> kept_from_before() const;

    // The stored text of the entry, an empty stored text included; the default when the
    // section or key does not exist or, on Windows, holds no text (read_notice() tells which).
    // Creates nothing. Keys without regard to letter case.
    QString read_setting(const QString& section, const QString& key,
                         const QString& default_text) const;
    // Sets the entry in memory, replacing every spelling of the key; written by commit().
    void write_setting(const QString& section, const QString& key, const QString& text);
    // Writes all entries set so far at once: the file atomically, in the encoding it is in;
    // the registry value by value, putting back the ones before a refused one. On failure
    // returns a German message for the user naming the file or registry key; the entries
    // stored before stay as they were. The entries are then kept in the file for unsaved
    // entries, unless the store could not be read at the start, and the message says where, or
    // that they could not be kept either.
    [[nodiscard]] std::optional<QString> commit();
    // After a commit() that failed: whether the entries it was to write could not be kept
    // either, so that they are lost once the program ends (the store was readable at the start).
    bool entries_kept_nowhere() const { return kept_nowhere_; }

private:
    struct SystemStore; // the system's side: the registry's on Windows, nothing on Linux
    friend SettingsStore settings_in_registry(const QString& organization,
                                              const QString& application,
                                              const QString& unsaved_path);
    // What the store holds under a key; unreadable: there is a value, but it cannot be read.
    struct StoredRead {
        std::optional<QString> text;
        bool unreadable = false;
    };

    // The store's name for its file of unsaved entries, the same for every spelling of its path.
    static QString file_identity(const QString& path);
    static QString current_user_unsaved_folder();
    QString identity() const;
    static QString application_name();
    // Reads the file, and the entries kept at `unsaved_path` if one is given.
    void read_file(QString unsaved_path);
    // The entry's stored text, from what was read or set since; nothing when it has none.
    StoredRead stored_text(const QString& section, const QString& key) const;
    void take_unsaved_entries(QString unsaved_path);
    void forget_unsaved_entries();
    // commit() into the file or the registry; on failure the German reason, a clause.
    [[nodiscard]] std::optional<QString> commit_to_store();
    [[nodiscard]] std::optional<QString> commit_to_file();
    QString failure_message(const QString& reason) const;

    QString file_path_;
    IniDocument document_; // the file as read, with the entries set since
    QString read_problem_; // why the file could not be read at the start; empty when it could
    QString unsaved_path_; // where entries a commit could not write are kept; empty: nowhere
    QList<IniEntry> kept_; // the entries kept there, as far as this store knows
    QString kept_problem_; // why the file there cannot be used; empty when it can
    // The file kept_problem_ speaks of: that one, or the one file earlier versions kept.
    QString kept_problem_path_;
    bool kept_nowhere_ = false;
    // The entries read as their defaults in place of a value that could not be read, each
    // with that default; kept by the reads, so that a write of the default leaves the value be.
    mutable QList<IniEntry> unread_;
    std::unique_ptr<SystemStore> system_;
};
