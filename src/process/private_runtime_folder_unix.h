// SPDX-FileCopyrightText: 2026 Velmo-Entwicklerteam
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <QString>
#include <optional>

// A folder for the user's sockets and locks that no other user can write into or look into:
// $XDG_RUNTIME_DIR when it is such a folder, otherwise velmo-<uid> in the temporary folder, made
// for the user alone when missing. Nothing when neither is safe (the folder of that name belongs
// to someone else, is a link, or is open to others).
std::optional<QString> private_runtime_folder();
