// SPDX-FileCopyrightText: 2026 Velmo-Entwicklerteam
// SPDX-License-Identifier: GPL-3.0-or-later

#include "settings/private_folder.h"
#include "settings/quoted_path.h"
#include "settings/system_errors.h"

#include <QFile>
#include <cerrno>
#include <sys/stat.h>
#include <unistd.h>

// Takes an existing folder through three checks in order: it is a real folder, it belongs to the
// effective user, and neither group nor others may write to it.
std::optional<QString> keep_folder_private(const QString& folder) {
    const QByteArray name = QFile::encodeName(folder);
    struct stat info {};
    // lstat looks at a link itself, so a link to a folder is refused below.
    if (::lstat(name.constData(), &info) != 0)
        return std::nullopt; // made for the user alone when it is needed
    if (!S_ISDIR(info.st_mode))
        return QStringLiteral("an der Stelle des Ordners %1 steht kein Ordner")
            .arg(quoted_path(folder));
    if (info.st_uid != ::geteuid())
        return QStringLiteral("der Ordner %1 gehört einem anderen Benutzer")
            .arg(quoted_path(folder));
    // Only the two write bits go: 0775 becomes 0755. The mask 07777 drops the file type.
    if ((info.st_mode & (S_IWGRP | S_IWOTH)) != 0 &&
        ::chmod(name.constData(), (info.st_mode & 07777) & ~mode_t(S_IWGRP | S_IWOTH)) != 0)
        return QStringLiteral("der Ordner %1 ist für andere beschreibbar (%2)")
            .arg(quoted_path(folder), german_reason(errno));
    return std::nullopt;
}
