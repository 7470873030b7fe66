#pragma once

#include "settings/ini_document.h"
#include "settings/store_encoding.h"

#include <QString>
#include <optional>

// The per-user store of Velmo's entries. On Linux it is the INI file that QSettings uses for
// application "Velmo" ($XDG_CONFIG_HOME/Velmo/Velmo.ini), on Windows the user's part of the
// registry. Sections and keys compare without regard to letter case; values come back as the
// exact texts written.
//
// The file is read once, when the store is made; reads answer from memory. Writes collect in
// memory until commit(), which puts all of them at once into the file as it is then, so that
// what others changed in it meanwhile stays: the file is replaced as a whole or not at all, and
// is readable by its user only.
class SettingsStore {
public:
    // The store of the current user: $XDG_CONFIG_HOME/Velmo/Velmo.ini on Linux.
    static SettingsStore for_current_user();
    // Where that store lies (on Windows the registry key's name); reads nothing.
    static QString current_user_path();
    // A store in a given file.
    explicit SettingsStore(QString file_path);

    QString file_path() const { return file_path_; }

    // When the file could not be read whole as the store was made (no permission, a folder or
    // a FIFO in its place, far too large): a German message for the user naming the file and
    // the reason. The store then answers with what it could read, or the defaults, and never
    // writes the file, which stays as it is.
    std::optional<QString> read_failure() const;

    // The stored text of the entry, an empty stored text included; the default when the
    // section or key does not exist. Creates nothing. Keys without regard to letter case.
    QString read_setting(const QString& section, const QString& key,
                         const QString& default_text) const;
    // Sets the entry in memory, replacing every spelling of the key; written by commit().
    void write_setting(const QString& section, const QString& key, const QString& text);
    // Writes the file atomically with all entries set so far, in the encoding the file is in.
    // On failure returns a German message for the user naming the file; the old file stays
    // whole.
    [[nodiscard]] std::optional<QString> commit();

private:
    QString failure_message(const QString& reason) const;

    QString file_path_;
    IniDocument document_; // the file as read, with the entries set since
    QString read_problem_; // why the file could not be read at the start; empty when it could
#ifdef Q_OS_WIN
    bool in_registry_ = false;
    std::optional<QString> commit_to_registry();
#endif
};
