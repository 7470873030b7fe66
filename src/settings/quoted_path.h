// SPDX-FileCopyrightText: 2026 Velmo-Entwicklerteam
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <QDir>
#include <QString>

// A file's path, or a registry key's, as a message names it: in German quotes, with the
// system's own separators.
inline QString quoted_path(const QString& path) {
    return u'„' + QDir::toNativeSeparators(path) + u'“';
}
