// SPDX-FileCopyrightText: 2026 Velmo-Entwicklerteam
// SPDX-License-Identifier: GPL-3.0-or-later

#include "settings/file_opening.h"
#include "settings/system_errors.h"

#include <QFile>
#include <cerrno>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

// Without waiting: a FIFO or a device in the file's place would block the open or the read, or
// do something on being opened.
Opening open_for_reading(const QString& path, QFile& file) {
    const QByteArray name = QFile::encodeName(path);
    struct stat info {};
    if (::stat(name.constData(), &info) != 0) {
        if (errno == ENOENT || errno == ENOTDIR) // nothing there yet
            return {Opening::Result::missing, {}};
        return {Opening::Result::unreadable, german_reason(errno)};
    }
    if (S_ISDIR(info.st_mode))
        return {Opening::Result::folder, {}};
    if (!S_ISREG(info.st_mode))
        return {Opening::Result::not_a_file, {}};
    const int fd = ::open(name.constData(), O_RDONLY | O_NONBLOCK | O_CLOEXEC | O_NOCTTY);
    if (fd < 0)
        return {Opening::Result::unreadable, german_reason(errno)};
    // It may have been swapped for something else since.
    if (::fstat(fd, &info) != 0 || !S_ISREG(info.st_mode)) {
        ::close(fd);
        return {Opening::Result::not_a_file, {}};
    }
    if (!file.open(fd, QIODevice::ReadOnly, QFileDevice::AutoCloseHandle)) {
        ::close(fd);
        return {Opening::Result::unreadable, german_reason(file.errorString())};
    }
    return {};
}
