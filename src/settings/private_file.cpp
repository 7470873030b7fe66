// SPDX-FileCopyrightText: 2026 Velmo-Entwicklerteam
// SPDX-License-Identifier: GPL-3.0-or-later

#include "settings/private_file.h"

#include "settings/file_opening.h"
#include "settings/quoted_path.h"
#include "settings/system_errors.h"

#include <QDir>
#include <QFileInfo>
#include <QSaveFile>
#include <algorithm>

namespace {

constexpr qint64 read_piece_size = 64 * 1024;

constexpr QFile::Permissions owner_read_write = QFile::ReadOwner | QFile::WriteOwner;
constexpr QFile::Permissions owner_only_folder =
    QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner;
constexpr QFile::Permissions group_and_others = QFile::ReadGroup | QFile::WriteGroup |
                                                QFile::ExeGroup | QFile::ReadOther |
                                                QFile::WriteOther | QFile::ExeOther;

QString is_a_folder() {
    return QStringLiteral("das ist ein Ordner, keine Datei");
}

FileContent incomplete(const QString& problem) {
    return FileContent{false, {}, problem};
}

QString cannot_read(const QString& reason) {
    return QStringLiteral("die vorhandene Datei lässt sich nicht lesen (%1)").arg(reason);
}

QString cannot_read(const QFile& file) {
    return cannot_read(german_reason(file.errorString()));
}

QString not_a_file() {
    return QStringLiteral("das ist keine gewöhnliche Datei");
}

// Makes the folder and any missing folders above it, each for the user alone.
bool make_private_folder(const QString& folder) {
    if (QFileInfo(folder).isDir())
        return true;
    const QString parent = QFileInfo(folder).absolutePath();
    if (parent == folder || !make_private_folder(parent))
        return false;
    return QDir().mkdir(folder, owner_only_folder) || QFileInfo(folder).isDir();
}

// QSaveFile gives the new file the permissions of the file it replaces, and a file without
// predecessor those of the umask (usually readable by all). So the old file is made private
// first, or an empty private one is made in its place; then the data is never readable by
// others, not even for a moment. Returns whether such an empty file was made.
bool make_target_private(const QString& path) {
    const QFileInfo target(path);
    if (target.isFile()) {
        if (target.permissions() & group_and_others)
            QFile::setPermissions(path, owner_read_write);
        return false;
    }
    if (target.exists())
        return false;
    QFile placeholder(path);
    return placeholder.open(QIODevice::WriteOnly | QIODevice::NewOnly, owner_read_write);
}

QString open_failure(const QString& path, const QSaveFile& file) {
    const QString folder = QFileInfo(path).absolutePath();
    if (QFileInfo(path).isDir())
        return is_a_folder();
    if (!QFileInfo(folder).isWritable())
        return QStringLiteral("der Ordner %1 ist schreibgeschützt").arg(quoted_path(folder));
    return QStringLiteral("die Datei lässt sich nicht anlegen (%1)")
        .arg(german_reason(file.errorString()));
}

QString write_failure(const QSaveFile& file) {
    switch (file.error()) {
    case QFileDevice::ResourceError:
        return QStringLiteral("auf dem Datenträger ist kein Platz mehr");
    case QFileDevice::RenameError:
        return QStringLiteral("die neue Datei kann die alte nicht ersetzen (%1)")
            .arg(german_reason(file.errorString()));
    default:
        return QStringLiteral("Schreibfehler (%1)").arg(german_reason(file.errorString()));
    }
}

// A write may take only part of the bytes (the disk just filled up); the next one then fails
// with the reason.
bool write_all(QSaveFile& file, const QByteArray& bytes) {
    qint64 written = 0;
    while (written < bytes.size()) {
        const qint64 now = file.write(bytes.constData() + written, bytes.size() - written);
        if (now <= 0)
            return false;
        written += now;
    }
    return true;
}

// The file's content when it cannot be opened whole, or nothing when it is open.
std::optional<FileContent> unopened(const Opening& opening) {
    switch (opening.result) {
    case Opening::Result::opened:
        return std::nullopt;
    case Opening::Result::missing:
        return FileContent{};
    case Opening::Result::folder:
        return incomplete(is_a_folder());
    case Opening::Result::not_a_file:
        return incomplete(not_a_file());
    case Opening::Result::unreadable:
        return incomplete(cannot_read(opening.reason));
    }
    return std::nullopt;
}

} // namespace

FileContent read_private_file(const QString& path, qint64 largest_size) {
    QFile file;
    if (std::optional<FileContent> content = unopened(open_for_reading(path, file)))
        return *content;
    // In pieces, and the spare room given back: QIODevice::read(n) reserves n bytes at once,
    // whatever the file's size, and the bytes are kept as long as the store lives. Of a file
    // larger than any the caller expects only the beginning is read.
    QByteArray bytes;
    while (bytes.size() < largest_size) {
        const QByteArray piece =
            file.read(std::min<qint64>(read_piece_size, largest_size - bytes.size()));
        if (piece.isEmpty())
            break;
        bytes += piece;
    }
    bytes.squeeze();
    if (file.error() != QFileDevice::NoError)
        return incomplete(cannot_read(file));
    if (!file.atEnd()) {
        return FileContent{false, std::move(bytes),
                           QStringLiteral("die vorhandene Datei ist größer als %1 MB")
                               .arg(largest_size / (1024 * 1024))};
    }
    return FileContent{true, std::move(bytes), {}};
}

std::optional<QString> replace_private_file(const QString& path, const QByteArray& bytes) {
    const QString folder = QFileInfo(path).absolutePath();
    if (!make_private_folder(folder))
        return QStringLiteral("der Ordner %1 lässt sich nicht anlegen").arg(quoted_path(folder));
    if (QFileInfo(path).isDir())
        return is_a_folder();

    const bool made_placeholder = make_target_private(path);
    const auto failed = [&](const QString& reason) {
        if (made_placeholder)
            QFile::remove(path);
        return reason;
    };
    QSaveFile file(path);
    // Never write into the old file itself: that is what would leave it half written.
    file.setDirectWriteFallback(false);
    // Unbuffered, so that a failing write shows at once and with its reason: commit() of Qt 6.4
    // overlooks a failure of its own final flush and would put a cut-off file in place.
    if (!file.open(QIODevice::WriteOnly | QIODevice::Unbuffered))
        return failed(open_failure(path, file));
    // Without commit() the new file is thrown away.
    if (!write_all(file, bytes))
        return failed(write_failure(file));
    if (!file.commit())
        return failed(write_failure(file));
    if (QFile::permissions(path) & group_and_others)
        QFile::setPermissions(path, owner_read_write);
    return std::nullopt;
}
