// SPDX-FileCopyrightText: 2026 Velmo-Entwicklerteam
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <QString>

// The name of the event by which the installer asks the Velmo of the user with `sid` to end.
QString close_request_name(const QString& sid);
