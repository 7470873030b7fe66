// SPDX-FileCopyrightText: 2026 Velmo-Entwicklerteam
// SPDX-License-Identifier: GPL-3.0-or-later

#include "user_lines/velmo_lines.h"

Q_LOGGING_CATEGORY(velmo_lines, "velmo")
