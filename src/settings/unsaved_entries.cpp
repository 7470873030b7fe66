// SPDX-FileCopyrightText: 2026 Velmo-Entwicklerteam
// SPDX-License-Identifier: GPL-3.0-or-later

#include "settings/unsaved_entries.h"

#include "settings/private_file.h"
#include "settings/store_encoding.h"

#include <QDir>

namespace {

// One comment line: a line break in a path would end the comment and start a line of its own.
QByteArray comment_line(QString text) {
    // Each break becomes one space, so "\r\n" leaves two.
    text.replace(u'\n', u' ').replace(u'\r', u' ');
    return "; " + text.toUtf8() + '\n';
}

} // namespace

std::optional<QString> keep_unsaved_entries(const QString& path, const QList<IniEntry>& entries,
                                            const QString& store_path, const QString& reason) {
    // Both places are filled by one arg() call, so a "%2" in the path is not taken for the reason.
    // The last line break sets the note apart from the entries.
    const QByteArray note =
        comment_line(QStringLiteral("Velmo konnte diese Einträge nicht in „%1“ speichern: %2.")
                         .arg(QDir::toNativeSeparators(store_path), reason)) +
        comment_line(QStringLiteral("Beim nächsten Start zeigt Velmo sie wieder; sobald sie "
                                    "gespeichert sind, wird diese Datei entfernt.")) +
        '\n';
    // The entries are set into a document that already holds the note, so both are written in one
    // go.
    IniDocument document(note);
    for (const IniEntry& entry : entries)
        document.set_value(entry.section, entry.key, entry.text);
    return replace_private_file(path, document.to_bytes());
}

QList<IniEntry> kept_unsaved_entries(const QString& path) {
    const FileContent content = read_private_file(path);
    // A file read only in part counts as none.
    if (!content.complete)
        return {};
    // Decoded like the store, so a copy edited by hand in Windows-1252 or UTF-16 keeps its
    // umlauts.
    return IniDocument(decoded_store_text(content.bytes).utf8).entries();
}
