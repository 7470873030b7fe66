// SPDX-FileCopyrightText: 2026 Velmo-Entwicklerteam
// SPDX-License-Identifier: GPL-3.0-or-later

#include "settings/unsaved_entries.h"

#include "settings/private_file.h"
#include "settings/private_folder.h"
#include "settings/quoted_path.h"
#include "settings/store_encoding.h"
#include "settings/velmo_entries.h"

#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QFileInfo>

namespace {

// Where the file names its store.
const QString owner_section = QStringLiteral("Velmo");
const QString owner_key = QStringLiteral("Speicher");

// Eleven texts of at most 32 767 characters each, escaped, stay well below this; a larger file
// is not one Velmo wrote.
constexpr qint64 largest_kept_size = 4 * 1024 * 1024;

// One comment line: a line break in a path would end the comment and start a line of its own.
QByteArray comment_line(QString text) {
    text.replace(u'\n', u' ').replace(u'\r', u' ');
    return "; " + text.toUtf8() + '\n';
}

QString is_a_link(const QString& path) {
    return QStringLiteral("an ihrer Stelle steht ein Verweis auf %1")
        .arg(quoted_path(QFileInfo(path).symLinkTarget()));
}

} // namespace

QString unsaved_file_name(const QString& store) {
    const QByteArray digest = QCryptographicHash::hash(store.toUtf8(), QCryptographicHash::Sha256);
    return QStringLiteral("nicht-gespeichert-") + QString::fromLatin1(digest.first(8).toHex()) +
           QStringLiteral(".ini");
}

// Only the eleven entries are looked up, each in one pass over the text: a file of junk costs
// time in proportion to its size, and its other keys never reach the store.
KeptEntries kept_unsaved_entries(const QString& path, const QString& store) {
    KeptEntries kept;
    const QFileInfo info(path);
    if (info.isSymLink()) {
        kept.exists = true;
        kept.problem = is_a_link(path);
        return kept;
    }
    const FileContent content = read_private_file(path, largest_kept_size);
    kept.exists = info.exists();
    if (!content.complete) {
        kept.problem = content.problem;
        return kept;
    }
    if (!kept.exists)
        return kept;
    const IniDocument document(decoded_store_text(content.bytes).utf8);
    const QString owner = document.value(owner_section, owner_key).value_or(QString());
    if (owner != store) {
        kept.problem = QStringLiteral("sie hält die Einträge von %1")
                           .arg(owner.isEmpty() ? QStringLiteral("einem unbekannten Speicher")
                                                : quoted_path(owner));
        return kept;
    }
    const QString section = velmo_entries_section();
    for (const VelmoEntry& entry : velmo_entries()) {
        if (const std::optional<QString> text = document.value(section, entry.key_as_written))
            kept.entries.append({section, entry.key_as_written, *text});
    }
    return kept;
}

std::optional<QString> keep_unsaved_entries(const QString& path, const QList<IniEntry>& entries,
                                            const QString& store, const QString& reason) {
    if (const std::optional<QString> problem = keep_folder_private(QFileInfo(path).absolutePath()))
        return problem;
    if (const QString problem = kept_unsaved_entries(path, store).problem; !problem.isEmpty())
        return QStringLiteral("die Datei dort bleibt, wie sie ist, denn %1").arg(problem);
    const QByteArray note =
        comment_line(QStringLiteral("Velmo konnte diese Einträge nicht in „%1“ speichern: %2.")
                         .arg(QDir::toNativeSeparators(store), reason)) +
        comment_line(QStringLiteral("Beim nächsten Start zeigt Velmo sie wieder; sobald sie "
                                    "gespeichert sind, wird diese Datei entfernt.")) +
        '\n';
    IniDocument document(note);
    document.set_value(owner_section, owner_key, store);
    for (const IniEntry& entry : entries)
        document.set_value(entry.section, entry.key, entry.text);
    return replace_private_file(path, document.to_bytes());
}

void remove_unsaved_entries(const QString& path, const QString& store) {
    const KeptEntries kept = kept_unsaved_entries(path, store);
    if (kept.exists && kept.problem.isEmpty())
        QFile::remove(path);
}
