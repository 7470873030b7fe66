// SPDX-FileCopyrightText: 2026 Velmo-Entwicklerteam
// SPDX-License-Identifier: GPL-3.0-or-later

#include "process/private_runtime_folder_unix.h"

#include <QDir>
#include <QFile>
#include <sys/stat.h>
#include <unistd.h>

namespace {

// lstat does not follow a link, so one fails S_ISDIR wherever it leads. Mode 0750 & 077 leaves 050
// and is refused; 0700 leaves 0.
bool is_private_folder(const QString& path) {
    struct stat info {};
    return ::lstat(QFile::encodeName(path).constData(), &info) == 0 && S_ISDIR(info.st_mode) &&
           info.st_uid == ::geteuid() && (info.st_mode & 077) == 0;
}

} // namespace

std::optional<QString> private_runtime_folder() {
    const QString runtime = qEnvironmentVariable("XDG_RUNTIME_DIR");
    if (runtime.startsWith(u'/') && is_private_folder(runtime))
        return runtime;
    const QString own = QDir::tempPath() + QStringLiteral("/velmo-") + QString::number(::geteuid());
    ::mkdir(QFile::encodeName(own).constData(), 0700);
    // mkdir also fails when the folder exists, so its result is ignored and this check decides,
    // whoever made the folder.
    if (is_private_folder(own))
        return own;
    return std::nullopt;
}
