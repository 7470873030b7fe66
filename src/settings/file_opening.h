// SPDX-FileCopyrightText: 2026 Velmo-Entwicklerteam
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <QString>

class QFile;

// Opening the store's file for reading, as safely as each system allows.
struct Opening {
    enum class Result { opened, missing, folder, not_a_file, unreadable };
    Result result = Result::opened;
    QString reason; // for `unreadable`: why, in German
};

// Opens only an ordinary file into `file`; `missing` when nothing is there yet.
Opening open_for_reading(const QString& path, QFile& file);
