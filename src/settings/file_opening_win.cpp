// SPDX-FileCopyrightText: 2026 Velmo-Entwicklerteam
// SPDX-License-Identifier: GPL-3.0-or-later

#include "settings/file_opening.h"
#include "settings/system_errors.h"

#include <QFile>
#include <QFileInfo>

// Windows has no FIFOs in the file system that an open would wait on.
Opening open_for_reading(const QString& path, QFile& file) {
    const QFileInfo info(path);
    if (!info.exists())
        return {Opening::Result::missing, {}};
    if (info.isDir())
        return {Opening::Result::folder, {}};
    if (!info.isFile())
        return {Opening::Result::not_a_file, {}};
    file.setFileName(path);
    if (!file.open(QIODevice::ReadOnly))
        return {Opening::Result::unreadable, german_reason(file.errorString())};
    return {};
}
