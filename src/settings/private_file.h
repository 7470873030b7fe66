// SPDX-FileCopyrightText: 2026 Velmo-Entwicklerteam
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <QByteArray>
#include <QString>
#include <optional>

// Reading and replacing a small file that belongs to one user alone.

// What a file holds: nothing when it does not exist. complete is false when the bytes are not
// the whole file: it cannot be read, is no ordinary file, or is larger than `largest_size` (then
// the bytes are its beginning); problem then tells why, in German.
struct FileContent {
    bool complete = true;
    QByteArray bytes;
    QString problem;
};

// No settings file comes near this size.
constexpr qint64 largest_settings_file_size = 64 * 1024 * 1024;

FileContent read_private_file(const QString& path,
                              qint64 largest_size = largest_settings_file_size);

// Replaces the file with the bytes as a whole: they go into a new file in the same folder, which
// then takes the old one's place, so that a crash, a kill or a full disk leaves the old file
// whole. The file is readable and writable by its user only (0600), from its creation on; a
// missing folder is made for the user only (0700). On failure returns the German reason (a
// clause without a full stop), and the old file stays as it was.
std::optional<QString> replace_private_file(const QString& path, const QByteArray& bytes);
