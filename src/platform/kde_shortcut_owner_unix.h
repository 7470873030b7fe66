// SPDX-FileCopyrightText: 2026 Velmo-Entwicklerteam
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <QDBusMessage>
#include <QString>

// KDE's shortcut service, asked which program holds F12. Plasma's portal lists Velmo's shortcut
// with F12 even when another program had the key first and Velmo's got none; only the service
// itself tells.

// The question: every shortcut whose key is F12.
QDBusMessage f12_owners_request();

// The program named in the answer that holds F12 for a shortcut other than Velmo's, by the name
// the desktop shows; empty when Velmo holds it, when nobody does, or when the answer is not of
// the service's form.
QString other_f12_owner(const QDBusMessage& reply);
