// SPDX-FileCopyrightText: 2026 Velmo-Entwicklerteam
// SPDX-License-Identifier: GPL-3.0-or-later

#include "hints/window_hints.h"

#include "hints/hint_texts.h"
#include "hints/key_filter.h"
#include "hints/mouse_move_hook.h"
#include "hints/start_time_fill.h"
#include "model/click_label.h"
#include "model/clock_face.h"

namespace {

void wire_explanations(QWidget* window, const Controls& c, std::function<void()> show_uptime) {
    ClickLabel* status = c.Erklaer;
    for (QWidget* control : {static_cast<QWidget*>(c.cmd_calc), static_cast<QWidget*>(c.Label1),
                             static_cast<QWidget*>(c.Label2), static_cast<QWidget*>(c.lblDel),
                             static_cast<QWidget*>(c.imgClock)}) {
        // The hint is looked up once, here, by object name, so the controls must have been named
        // before. A name without a hint would give an empty text, which clears `Erklaer`.
        const QString text = hint_for(control->objectName()).value_or(QString());
        on_mouse_move(control, [status, text] { status->setText(text); });
    }
    // This fires only on the frame's bare surface; moves over the controls inside it stop there.
    on_mouse_move(c.Frame3, [status] { status->setText(QString()); });
    on_mouse_move(window, show_uptime);
    on_mouse_move(c.Erklaer, show_uptime);

    // Every other control keeps the pointer to itself, so it leaves `Erklaer` as it is.
    for (QWidget* control : window->findChildren<QWidget*>()) {
        // The search is recursive, so it also reaches controls inside the frames and the edit
        // fields of the combo boxes, but not controls made later.
        if (!control->testAttribute(Qt::WA_NoMousePropagation))
            stop_mouse_move_propagation(control);
    }
}

// One filter object, owned by the window, serves all four boxes and their edit fields.
void wire_key_filter(QWidget* window, const Controls& c) {
    auto* filter = new TimeKeyFilter(window);
    // Typed keys reach the box first, which hands them to its edit field; both are watched.
    for (QComboBox* box : {c.kommt_h, c.kommt_min, c.geht_h, c.geht_min}) {
        box->installEventFilter(filter);
        // lineEdit() is null unless the box is editable, which time_box() has seen to.
        box->lineEdit()->installEventFilter(filter);
    }
}

void wire_start_time_fill(QWidget* window, ClickLabel* aid, const QLabel* start_time,
                          QComboBox* hour, QComboBox* minute) {
    // The start time is read at the click, not now. While the label is still empty, a click
    // empties both boxes.
    QObject::connect(aid, &ClickLabel::clicked, window, [start_time, hour, minute] {
        const ClockFields start = start_time_fields(start_time->text());
        hour->setEditText(start.hour);
        minute->setEditText(start.minute);
    });
}

} // namespace

// Meant to run once per window, after build_controls(): a second call would double the hooks and
// connections.
void wire_hints(QWidget* window, const Controls& c, std::function<void()> show_uptime) {
    wire_explanations(window, c, std::move(show_uptime));
    wire_key_filter(window, c);
    wire_start_time_fill(window, c.Label1, c.lbl_startzeit, c.kommt_h, c.kommt_min);
    wire_start_time_fill(window, c.Label2, c.lbl_startzeit, c.geht_h, c.geht_min);
}
