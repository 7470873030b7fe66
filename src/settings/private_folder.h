// SPDX-FileCopyrightText: 2026 Velmo-Entwicklerteam
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <QString>
#include <optional>

// Makes sure that no one but the user can put anything into an existing folder of Velmo's own:
// a folder of the user's that others may write into is closed to them; one that belongs to
// someone else is refused. Returns the German reason (a clause without a full stop) when the
// folder cannot be made private; nothing when it is, or does not exist yet.
std::optional<QString> keep_folder_private(const QString& folder);
