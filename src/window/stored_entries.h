// SPDX-FileCopyrightText: 2026 Velmo-Entwicklerteam
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "widgets/controls.h"

class SettingsStore;

// The eleven entries Velmo keeps between runs, in section "Optionen": break, target, arrival and
// leaving, and the five week rows. Each is read under the key it was first written with and
// written under its control's name; an entry the store lacks gets its default.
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
