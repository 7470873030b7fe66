// SPDX-FileCopyrightText: 2026 Velmo-Entwicklerteam
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "settings/settings_store.h"

// A store in HKEY_CURRENT_USER\Software\<organization>\<application>; with `unsaved_path`, one
// that keeps there what the registry refuses.
SettingsStore settings_in_registry(const QString& organization, const QString& application,
                                   const QString& unsaved_path = QString());
