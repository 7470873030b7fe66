// SPDX-FileCopyrightText: 2026 Velmo-Entwicklerteam
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <QString>
#include <optional>

// The hint a control writes into the status line when the pointer moves over it; only the five
// controls with a hint ("cmd_calc", "Label1", "Label2", "lblDel", "imgClock") have one.
std::optional<QString> hint_for(const QString& control_name);
