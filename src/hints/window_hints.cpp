// SPDX-FileCopyrightText: 2026 Velmo-Entwicklerteam
// SPDX-License-Identifier: GPL-3.0-or-later

#include "hints/window_hints.h"

#include "hints/hint_texts.h"
#include "hints/mouse_move_hook.h"
#include "widgets/click_label.h"
#include "widgets/clock_face.h"

// Each hint is looked up once, here, and captured by value, so the controls must already carry
// their object names. A control without a hint empties the status line.
void wire_hints(QWidget* window, const Controls& c, std::function<void()> show_uptime) {
    ClickLabel* status = c.status_line;
    for (QWidget* control :
         {static_cast<QWidget*>(c.calc_button), static_cast<QWidget*>(c.arrival_aid),
          static_cast<QWidget*>(c.leaving_aid), static_cast<QWidget*>(c.clear_label),
          static_cast<QWidget*>(c.clock_face)}) {
        const QString text = hint_for(control->objectName()).value_or(QString());
        on_mouse_move(control, [status, text] { status->setText(text); });
    }
    on_mouse_move(c.week_frame, [status] { status->setText(QString()); });
    on_mouse_move(window, show_uptime);
    on_mouse_move(c.status_line, show_uptime);

    // Every other control keeps the pointer to itself, so it leaves the status line as it is.
    for (QWidget* control : window->findChildren<QWidget*>()) {
        // The attribute marks the controls given a handler above, so this loop has to run after
        // them. findChildren searches the whole tree, so controls nested inside the frames are
        // reached too, but not the window itself.
        if (!control->testAttribute(Qt::WA_NoMousePropagation))
            stop_mouse_move_propagation(control);
    }
}
