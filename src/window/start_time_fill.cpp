// SPDX-FileCopyrightText: 2026 Velmo-Entwicklerteam
// SPDX-License-Identifier: GPL-3.0-or-later

#include "window/start_time_fill.h"

#include "widgets/click_label.h"

namespace {

// Joins a click on the arrival or the leaving label to its own pair of hour and minute boxes: the
// start time label is read at the click, cut by start_time_fields(), and written as edit text.
void fill_on_click(QWidget* window, ClickLabel* aid, const QLabel* start_time, QComboBox* hour,
                   QComboBox* minute) {
    // With the window as context, the connection ends when the window is destroyed.
    QObject::connect(aid, &ClickLabel::clicked, window, [start_time, hour, minute] {
        const ClockFields start = start_time_fields(start_time->text());
        hour->setEditText(start.hour);
        minute->setEditText(start.minute);
    });
}

} // namespace

ClockFields start_time_fields(const QString& start_time_text) {
    return {start_time_text.mid(0, 2), start_time_text.mid(3, 2)};
}

void wire_start_time_fill(QWidget* window, const Controls& c) {
    fill_on_click(window, c.arrival_aid, c.start_time, c.arrival_hour, c.arrival_minute);
    fill_on_click(window, c.leaving_aid, c.start_time, c.leaving_hour, c.leaving_minute);
}
