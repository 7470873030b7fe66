// SPDX-FileCopyrightText: 2026 Velmo-Entwicklerteam
// SPDX-License-Identifier: GPL-3.0-or-later

#include "settings/private_folder.h"

// The user's local application data is closed to other users by its access list.
std::optional<QString> keep_folder_private(const QString&) {
    return std::nullopt;
}
