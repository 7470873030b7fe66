// SPDX-FileCopyrightText: 2026 Velmo-Entwicklerteam
// SPDX-License-Identifier: GPL-3.0-or-later

#include "settings/private_file.h"

#include "runtime/system_errors.h"

#include <QDir>
#include <QFileInfo>
#include <QSaveFile>
#include <algorithm>

#ifdef Q_OS_UNIX
#include <cerrno>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#endif

namespace {

// No settings file comes near this size; of a larger one only the beginning is read, and it is
// never replaced.
constexpr qint64 largest_readable_size = 64 * 1024 * 1024;
constexpr qint64 read_piece_size = 64 * 1024;

constexpr QFile::Permissions owner_read_write = QFile::ReadOwner | QFile::WriteOwner;
constexpr QFile::Permissions owner_only_folder =
    QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner;
constexpr QFile::Permissions group_and_others = QFile::ReadGroup | QFile::WriteGroup |
                                                QFile::ExeGroup | QFile::ReadOther |
                                                QFile::WriteOther | QFile::ExeOther;

QString quoted(const QString& path) {
    return u'„' + QDir::toNativeSeparators(path) + u'“';
}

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
        return QStringLiteral("der Ordner %1 ist schreibgeschützt").arg(quoted(folder));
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

#ifdef Q_OS_UNIX
// Opens only an ordinary file, and without waiting: a FIFO or a device in the file's place would
// block the open or the read, or do something on being opened.
FileContent open_for_reading(const QString& path, QFile& file) {
    const QByteArray name = QFile::encodeName(path);
    struct stat info {};
    if (::stat(name.constData(), &info) != 0) {
        if (errno == ENOENT || errno == ENOTDIR) // nothing there yet
            return FileContent{};
        return incomplete(cannot_read(german_reason(errno)));
    }
    if (S_ISDIR(info.st_mode))
        return incomplete(is_a_folder());
    if (!S_ISREG(info.st_mode))
        return incomplete(not_a_file());
    const int fd = ::open(name.constData(), O_RDONLY | O_NONBLOCK | O_CLOEXEC | O_NOCTTY);
    if (fd < 0)
        return incomplete(cannot_read(german_reason(errno)));
    // It may have been swapped for something else since.
    if (::fstat(fd, &info) != 0 || !S_ISREG(info.st_mode)) {
        ::close(fd);
        return incomplete(not_a_file());
    }
    if (!file.open(fd, QIODevice::ReadOnly, QFileDevice::AutoCloseHandle)) {
        ::close(fd);
        return incomplete(cannot_read(file));
    }
    return FileContent{true, {}, {}};
}
#else
FileContent open_for_reading(const QString& path, QFile& file) {
    const QFileInfo info(path);
    if (!info.exists())
        return FileContent{};
    if (info.isDir())
        return incomplete(is_a_folder());
    if (!info.isFile())
        return incomplete(not_a_file());
    file.setFileName(path);
    if (!file.open(QIODevice::ReadOnly))
        return incomplete(cannot_read(file));
    return FileContent{true, {}, {}};
}
#endif

} // namespace

FileContent read_private_file(const QString& path) {
    QFile file;
    FileContent opened = open_for_reading(path, file);
    if (!opened.complete || !file.isOpen())
        return opened;
    // In pieces, and the spare room given back: QIODevice::read(n) reserves n bytes at once,
    // whatever the file's size, and the bytes are kept as long as the store lives.
    QByteArray bytes;
    while (bytes.size() < largest_readable_size) {
        const QByteArray piece =
            file.read(std::min<qint64>(read_piece_size, largest_readable_size - bytes.size()));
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
                               .arg(largest_readable_size / (1024 * 1024))};
    }
    return FileContent{true, std::move(bytes), {}};
}

std::optional<QString> replace_private_file(const QString& path, const QByteArray& bytes) {
    const QString folder = QFileInfo(path).absolutePath();
    if (!make_private_folder(folder))
        return QStringLiteral("der Ordner %1 lässt sich nicht anlegen").arg(quoted(folder));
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
