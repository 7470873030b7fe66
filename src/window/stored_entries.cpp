// SPDX-FileCopyrightText: 2026 Velmo-Entwicklerteam
// SPDX-License-Identifier: GPL-3.0-or-later

#include "window/stored_entries.h"

#include "settings/settings_store.h"

namespace {

const QString section = QStringLiteral("Optionen");

// The text of a text box, or of a combo box's edit field.
QString entry_text(const QWidget* control) {
    if (auto* box = qobject_cast<const QComboBox*>(control))
        return box->currentText();
    return static_cast<const QLineEdit*>(control)->text();
}

void set_entry_text(QWidget* control, const QString& text) {
    if (auto* box = qobject_cast<QComboBox*>(control))
        box->setEditText(text);
    else
        show_text(static_cast<QLineEdit*>(control), text);
}

} // namespace

QList<StoredEntry> stored_entries(const Controls& c) {
    QList<StoredEntry> entries{
        {QStringLiteral("pause_min"), QStringLiteral("Pause_min"), QStringLiteral("49"),
         c.break_minutes},
        {QStringLiteral("Kalmor"), QStringLiteral("Kalmor"), QStringLiteral("7"), c.target_hours},
        {QStringLiteral("kommt_h"), QStringLiteral("kommt_h"), QStringLiteral("7"), c.arrival_hour},
        {QStringLiteral("kommt_min"), QStringLiteral("kommt_min"), QStringLiteral("7"),
         c.arrival_minute},
        {QStringLiteral("geht_h"), QStringLiteral("geht_h"), QStringLiteral("7"), c.leaving_hour},
        {QStringLiteral("geht_min"), QStringLiteral("geht_min"), QStringLiteral("7"),
         c.leaving_minute},
    };
    for (int i = 0; i < 5; ++i) {
        const QString key = QStringLiteral("txt_woche(%1)").arg(i);
        entries.append({key, key, QStringLiteral("1"), c.week_hours[i]});
    }
    return entries;
}

void restore_entries(const SettingsStore& store, const Controls& controls) {
    for (const StoredEntry& entry : stored_entries(controls))
        set_entry_text(entry.control,
                       store.read_setting(section, entry.key_as_read, entry.default_text));
}

void write_entries(SettingsStore& store, const Controls& controls) {
    for (const StoredEntry& entry : stored_entries(controls))
        store.write_setting(section, entry.key_as_written, entry_text(entry.control));
}
