// SPDX-FileCopyrightText: 2026 Velmo-Entwicklerteam
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "widgets/controls.h"

class SettingsStore;

// One of the eleven entries Velmo keeps between runs (settings/velmo_entries.h), with the control
// that shows it.
struct StoredEntry {
    QString key_as_read;
    QString key_as_written;
    QString default_text;
    QWidget* control;
};

// The entries in the order they are read and written.
QList<StoredEntry> stored_entries(const Controls& controls);

// Puts each stored text, or its default, into its control.
void restore_entries(const SettingsStore& store, const Controls& controls);

// Sets each control's text in the store; SettingsStore::commit() writes them.
void write_entries(SettingsStore& store, const Controls& controls);
