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
    // Each break becomes one space, so "\r\n" leaves two.
    text.replace(u'\n', u' ').replace(u'\r', u' ');
    return "; " + text.toUtf8() + '\n';
}

QString is_a_link(const QString& path) {
    return QStringLiteral("an ihrer Stelle steht ein Verweis auf %1")
        .arg(quoted_path(QFileInfo(path).symLinkTarget()));
}

QList<IniEntry> velmo_entries_in(const IniDocument& document) {
    QList<IniEntry> entries;
    const QString section = velmo_entries_section();
    for (const VelmoEntry& entry : velmo_entries()) {
        if (const std::optional<QString> text = document.value(section, entry.key_as_written))
            entries.append({section, entry.key_as_written, *text});
    }
    return entries;
}

// The store and the reason named by the first line of the one file earlier versions kept for
// every store, which named its store in this note only; nothing when the line is not that note.
struct SingleFileNote {
    QString store;
    QString reason;
};

std::optional<SingleFileNote> single_file_note(const QByteArray& bytes) {
    static const QString start = QStringLiteral("; Velmo konnte diese Einträge nicht in „");
    static const QString middle = QStringLiteral("“ speichern: ");
    QString line = QString::fromUtf8(bytes.first(std::max<qsizetype>(bytes.indexOf('\n'), 0)));
    if (line.endsWith(u'\r'))
        line.chop(1);
    const qsizetype end = line.indexOf(middle, start.size());
    if (!line.startsWith(start) || end < 0 || !line.endsWith(u'.'))
        return std::nullopt;
    const qsizetype reason_start = end + middle.size();
    return SingleFileNote{line.mid(start.size(), end - start.size()),
                          line.mid(reason_start, line.size() - reason_start - 1)};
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
    kept.entries = velmo_entries_in(document);
    return kept;
}

QString take_single_unsaved_file(const QString& single_path, const QString& path,
                                 const QString& store) {
    const QFileInfo info(single_path);
    if (info.isSymLink() || !info.exists() ||
        info.absoluteFilePath() == QFileInfo(path).absoluteFilePath())
        return {};
    const FileContent content = read_private_file(single_path, largest_kept_size);
    if (!content.complete)
        return content.problem;
    const std::optional<SingleFileNote> note = single_file_note(content.bytes);
    const IniDocument document(decoded_store_text(content.bytes).utf8);
    if (!note || note->store != QDir::toNativeSeparators(store) ||
        document.value(owner_section, owner_key))
        return {};
    if (QFileInfo::exists(path) || QFileInfo(path).isSymLink())
        return QStringLiteral("neben ihr steht schon %1 mit neueren Einträgen dieses Speichers")
            .arg(quoted_path(path));
    if (const std::optional<QString> problem =
            keep_unsaved_entries(path, velmo_entries_in(document), store, note->reason))
        return QStringLiteral("ihre Einträge ließen sich nicht nach %1 bringen: %2")
            .arg(quoted_path(path), *problem);
    QFile::remove(single_path);
    return {};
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
