// SPDX-FileCopyrightText: 2026 Velmo-Entwicklerteam
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <QList>
#include <QString>

// The eleven entries Velmo keeps between runs, all in section "Optionen": break, target, arrival
// and leaving, and the five week rows. Each is read under the key it was first written with and
// written under its control's name (the store compares keys without regard to letter case); an
// entry the store lacks reads as its default.
struct VelmoEntry {
    QString key_as_read;
    QString key_as_written;
    QString default_text;
};

QString velmo_entries_section();

// The entries in the order they are read and written.
const QList<VelmoEntry>& velmo_entries();
