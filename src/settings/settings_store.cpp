// SPDX-FileCopyrightText: 2026 Velmo-Entwicklerteam
// SPDX-License-Identifier: GPL-3.0-or-later

#include "settings/settings_store.h"

#include "settings/private_file.h"
#include "settings/quoted_path.h"
#include "settings/unsaved_entries.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStringList>
#include <algorithm>

QString SettingsStore::application_name() {
    return QStringLiteral("Velmo");
}

namespace {

// Why a file read whole must still be left as it is: written back, it would lose bytes, or
// get a second section of a name it has already. Empty when it may be written.
QString why_left_alone(const StoreText& text, const IniDocument& document) {
    if (!text.problem.isEmpty())
        return text.problem;
    if (const std::optional<HiddenSection> hidden = document.hidden_section()) {
        const QString name =
            hidden->section.isEmpty() ? QStringLiteral("General") : hidden->section;
        return QStringLiteral("in Zeile %1 steht vor „[%2]“ ein unsichtbares Zeichen "
                              "(Byte-Order-Mark), das den Abschnitt unkenntlich macht")
            .arg(hidden->line)
            .arg(name);
    }
    return {};
}

// An entry as the user reads it in a message: its key and, within quotes, the start of its text.
QString entry_as_told(const IniEntry& entry) {
    constexpr qsizetype longest = 40;
    const QString text =
        entry.text.size() > longest ? entry.text.first(longest) + u'…' : entry.text;
    return entry.key + QStringLiteral(" „") + text + u'“';
}

} // namespace

// Every spelling of the store's folder (a link, another $XDG_CONFIG_HOME) leads to the same
// name; a folder not made yet has only the one spelling given.
QString SettingsStore::file_identity(const QString& path) {
    const QFileInfo file(path);
    const QString folder = QFileInfo(file.absolutePath()).canonicalFilePath();
    return folder.isEmpty() ? file.absoluteFilePath() : folder + u'/' + file.fileName();
}

QString SettingsStore::unsaved_path_for(const QString& store_path) {
    return current_user_unsaved_folder() + u'/' + unsaved_file_name(file_identity(store_path));
}

// The constructors are each system's, as they make its side of the store; both read the file.
void SettingsStore::read_file(QString unsaved_path) {
    const FileContent content = read_private_file(file_path_);
    const StoreText text = decoded_store_text(content.bytes);
    document_ = IniDocument(text.utf8);
    read_problem_ = content.complete ? why_left_alone(text, document_) : content.problem;
    if (!unsaved_path.isEmpty())
        take_unsaved_entries(std::move(unsaved_path));
}

// The entries kept from an earlier failed save count as set since: they are what the user last
// saw, they come back in the window and go into the store with the next commit.
void SettingsStore::take_unsaved_entries(QString unsaved_path) {
    unsaved_path_ = std::move(unsaved_path);
    const QString single_path =
        QFileInfo(unsaved_path_).absolutePath() + QStringLiteral("/nicht-gespeichert.ini");
    const QString single_problem = take_single_unsaved_file(single_path, unsaved_path_, identity());
    KeptEntries kept = kept_unsaved_entries(unsaved_path_, identity());
    kept_ = std::move(kept.entries);
    kept_problem_ = std::move(kept.problem);
    kept_problem_path_ = unsaved_path_;
    if (kept_problem_.isEmpty() && !single_problem.isEmpty()) {
        kept_problem_ = single_problem;
        kept_problem_path_ = single_path;
    }
    for (const IniEntry& entry : std::as_const(kept_))
        document_.set_value(entry.section, entry.key, entry.text);
}

std::optional<QString> SettingsStore::kept_from_before() const {
    if (!kept_problem_.isEmpty())
        return QStringLiteral("Velmo bewahrt Einträge, die sich nicht speichern ließen, in %1 "
                              "auf; diese Datei lässt sich nicht verwenden: %2. Velmo lässt sie, "
                              "wie sie ist, und zeigt die Einträge aus %3.")
            .arg(quoted_path(kept_problem_path_), kept_problem_, quoted_path(file_path_));
    if (kept_.isEmpty())
        return std::nullopt;
    QStringList told;
    for (const IniEntry& entry : kept_)
        told << entry_as_told(entry);
    return QStringLiteral("Beim letzten Speichern ließen sich diese Einträge nicht in %1 "
                          "speichern: %2. Velmo hat sie in %3 aufbewahrt und zeigt sie wieder; "
                          "sobald sie gespeichert sind, wird die Datei entfernt.")
        .arg(quoted_path(file_path_), told.join(QStringLiteral(", ")), quoted_path(unsaved_path_));
}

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
    StoredRead read = stored_text(section, key);
    if (read.unreadable)
        unread_.append({section, key, default_text});
    return read.text.value_or(default_text);
}

void SettingsStore::write_setting(const QString& section, const QString& key, const QString& text) {
    const auto same_entry = [&](const IniEntry& entry) {
        return entry.section.compare(section, Qt::CaseInsensitive) == 0 &&
               entry.key.compare(key, Qt::CaseInsensitive) == 0 && entry.text == text;
    };
    if (std::any_of(unread_.cbegin(), unread_.cend(), same_entry))
        return;
    document_.set_value(section, key, text);
}

std::optional<QString> SettingsStore::commit() {
    const QList<IniEntry> entries = document_.changes();
    kept_nowhere_ = false;
    const std::optional<QString> reason = commit_to_store();
    if (!reason) {
        forget_unsaved_entries();
        return std::nullopt;
    }
    const QString failure = failure_message(*reason);
    // A store that could not be read saves nothing of this session, as the user was told.
    if (!read_problem_.isEmpty() || entries.isEmpty())
        return failure;
    kept_nowhere_ = true;
    if (unsaved_path_.isEmpty())
        return failure;
    if (const std::optional<QString> kept_failure =
            keep_unsaved_entries(unsaved_path_, entries, identity(), *reason))
        return failure + QStringLiteral(" Auch in %1 ließen sie sich nicht aufbewahren: %2.")
                             .arg(quoted_path(unsaved_path_), *kept_failure);
    kept_nowhere_ = false;
    return failure + QStringLiteral(" Velmo hat sie in %1 aufbewahrt und zeigt sie beim nächsten "
                                    "Start wieder.")
                         .arg(quoted_path(unsaved_path_));
}

// Once the store holds them, kept entries would only bring back old texts at the next start.
// Should the file stay all the same, the next start still tells of it, naming it.
void SettingsStore::forget_unsaved_entries() {
    kept_.clear();
    if (!unsaved_path_.isEmpty())
        remove_unsaved_entries(unsaved_path_, identity());
}

std::optional<QString> SettingsStore::commit_to_file() {
    if (document_.changes().isEmpty())
        return std::nullopt;
    // What was shown instead of the file's entries must not take their place.
    if (!read_problem_.isEmpty())
        return read_problem_ + QStringLiteral("; Velmo lässt sie deshalb, wie sie ist");
    // The entries go into the file as it is now, so that whatever else was changed in it since
    // the store was made stays.
    const FileContent current = read_private_file(file_path_);
    if (!current.complete)
        return current.problem;
    const StoreText text = decoded_store_text(current.bytes);
    IniDocument updated(text.utf8);
    if (const QString problem = why_left_alone(text, updated); !problem.isEmpty())
        return problem + QStringLiteral("; Velmo lässt sie deshalb, wie sie ist");
    for (const IniEntry& entry : document_.changes())
        updated.set_value(entry.section, entry.key, entry.text);
    const QByteArray utf8 = updated.to_bytes();
    if (const std::optional<QString> reason =
            replace_private_file(file_path_, encoded_store_text(utf8, text.encoding)))
        return reason;
    document_ = IniDocument(utf8);
    return std::nullopt;
}

QString SettingsStore::failure_message(const QString& reason) const {
    return QStringLiteral("Die Einträge konnten nicht in %1 gespeichert werden: %2.")
        .arg(quoted_path(file_path_), reason);
}
