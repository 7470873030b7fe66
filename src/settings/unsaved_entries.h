// SPDX-FileCopyrightText: 2026 Velmo-Entwicklerteam
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "settings/ini_document.h"

#include <QList>
#include <QString>
#include <optional>

// The entries a save could not put into the store (a full disk, a read-only folder), kept in a
// file of the user's own so that nothing typed is lost: written at once, since at the end of the
// program no one is there to answer a question, and read again at the next start. The file is
// an INI file like the store, with a note on top for a reader, so the entries can also be copied
// into the store by hand.

// Writes the entries into the file at `path`, readable by its user only, with a note naming the
// store and the reason it refused them. On failure returns the German reason (a clause without a
// full stop).
std::optional<QString> keep_unsaved_entries(const QString& path, const QList<IniEntry>& entries,
                                            const QString& store_path, const QString& reason);

// The entries kept at `path`; none when there is no such file or it cannot be read.
QList<IniEntry> kept_unsaved_entries(const QString& path);
