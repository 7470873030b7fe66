// SPDX-FileCopyrightText: 2026 Velmo-Entwicklerteam
// SPDX-License-Identifier: GPL-3.0-or-later

#include "window/stored_entries.h"

#include "settings/settings_store.h"
#include "settings/velmo_entries.h"

namespace {

// Moves the kept entries between the settings store and the controls that show them.
// stored_entries() pairs each key and default with its control, and both restore_entries() and
// write_entries() walk that one list, so reading and writing agree on which control belongs to
// which entry.
const QString section = velmo_entries_section();

// The text of a text box, or of a combo box's edit field.
QString entry_text(const QWidget* control) {
    if (auto* box = qobject_cast<const QComboBox*>(control))
        return box->currentText();
    // Whatever is no combo box is cast to a line edit without a check, so the list may hold only
    // these two kinds.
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
    // Pairing goes by position: this order must follow velmo_entries(), and every entry there
    // needs a control here, since controls[i++] checks no bound.
    QWidget* const controls[] = {c.break_minutes,  c.target_hours,  c.arrival_hour,
                                 c.arrival_minute, c.leaving_hour,  c.leaving_minute,
                                 c.week_hours[0],  c.week_hours[1], c.week_hours[2],
                                 c.week_hours[3],  c.week_hours[4]};
    QList<StoredEntry> entries;
    qsizetype i = 0;
    for (const VelmoEntry& entry : velmo_entries())
        entries.append(
            {entry.key_as_read, entry.key_as_written, entry.default_text, controls[i++]});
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
