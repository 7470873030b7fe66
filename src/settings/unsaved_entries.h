// SPDX-FileCopyrightText: 2026 Velmo-Entwicklerteam
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "settings/ini_document.h"

#include <QList>
#include <QString>
#include <optional>

// The entries a save could not put into the store (a full disk, a read-only folder), kept in a
// file of the user's own so that nothing typed is lost: written at once, since at the end of the
// program no one may be there to answer a question, and read again at the next start. The file
// is an INI file like the store, with a note on top for a reader, so the entries can also be
// copied into the store by hand.
//
// Each store has a file of its own, named after the store, and the file names its store inside:
// the entries of one store never reach another, and one store's save never removes or replaces
// what another's kept. A file Velmo cannot read whole, or that is a link, is never replaced or
// removed.

// The name of the file, within a folder for such files, that keeps the entries of the store at
// `store` (an absolute path, or the registry key's name).
QString unsaved_file_name(const QString& store);

struct KeptEntries {
    QList<IniEntry> entries; // Velmo's eleven entries, those the file holds; others are ignored
    bool exists = false;     // there is a file, readable or not
    QString problem;         // why the file is not the store's to use: German, a clause; or empty
};

// The entries kept at `path` for the store at `store`.
KeptEntries kept_unsaved_entries(const QString& path, const QString& store);

// Earlier versions kept the entries of every store in one file, `single_path`, naming the store
// in its note only. When that file names the store `store`, its entries go into the store's own
// file at `path`, written first, and the old file is removed; a link is never followed, and a
// file naming another store or none stays untouched. Returns why the file stays although it may
// be this store's (German, a clause: it cannot be read whole, or its entries cannot be moved),
// or empty.
QString take_single_unsaved_file(const QString& single_path, const QString& path,
                                 const QString& store);

// Writes the entries into the file at `path`, readable by its user only, with a note naming the
// store and the reason it refused them. On failure, or when the file there cannot be replaced
// safely, returns the German reason (a clause without a full stop).
std::optional<QString> keep_unsaved_entries(const QString& path, const QList<IniEntry>& entries,
                                            const QString& store, const QString& reason);

// Removes the file at `path` once the store at `store` holds its entries; a file Velmo may not
// use stays.
void remove_unsaved_entries(const QString& path, const QString& store);
