// SPDX-FileCopyrightText: 2026 Velmo-Entwicklerteam
// SPDX-License-Identifier: GPL-3.0-or-later

#include "settings/settings_store.h"

#include "settings/private_file.h"

#include <QDir>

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

} // namespace

SettingsStore::SettingsStore(QString file_path)
    : file_path_(std::move(file_path)) {
    const FileContent content = read_private_file(file_path_);
    const StoreText text = decoded_store_text(content.bytes);
    document_ = IniDocument(text.utf8);
    read_problem_ = content.complete ? why_left_alone(text, document_) : content.problem;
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
    return stored_text(section, key).value_or(default_text);
}

void SettingsStore::write_setting(const QString& section, const QString& key, const QString& text) {
    document_.set_value(section, key, text);
}

std::optional<QString> SettingsStore::commit_to_file() {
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
    if (const QString problem = why_left_alone(text, updated); !problem.isEmpty())
        return failure_message(problem + QStringLiteral("; Velmo lässt sie deshalb, wie sie ist"));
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
