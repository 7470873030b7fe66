// SPDX-FileCopyrightText: 2026 Velmo-Entwicklerteam
// SPDX-License-Identifier: GPL-3.0-or-later

#include "window/twip_placement.h"

#include "model/twips.h"
#include "platform/window_system.h"

#include <QApplication>
#include <QWidget>
#include <QWindow>

bool TwipPlacement::still_placed() const {
    return placed_ && window_.pos() == placed_at_;
}

float TwipPlacement::left() const {
    return still_placed() ? left_twips_ : to_twips(window_.pos().x());
}

float TwipPlacement::top() const {
    return still_placed() ? top_twips_ : to_twips(window_.pos().y());
}

void TwipPlacement::set_left(float twips) {
    move_to(twips, top());
}

void TwipPlacement::set_top(float twips) {
    move_to(left(), twips);
}

void TwipPlacement::move_to(float left, float top) {
    left_twips_ = left;
    top_twips_ = top;
    window_.move(to_pixels(left_twips_), to_pixels(top_twips_));
    placed_at_ = window_.pos();
    placed_ = true;
    flush_window_system();
}

float TwipPlacement::outer_width() const {
    return to_twips(window_.frameGeometry().width());
}

float TwipPlacement::outer_height() const {
    return to_twips(window_.frameGeometry().height());
}

void TwipPlacement::make_visible() {
    window_.show();
}

// Keys typed into another program must never land in Velmo's time fields, so the window comes
// back above the others without the keyboard; the taskbar is asked to mark it instead. A window
// that has the keyboard already keeps it.
void TwipPlacement::show_in_front() {
    if (!window_.isVisible()) {
        // Qt hands the attribute to the native window only when it creates it, at the first
        // show; a window shown before carries the wish on its native window, and keeps it for
        // every later show (F12 among them) until it is taken back.
        QWindow* native = window_.windowHandle();
        if (native)
            native->setProperty("_q_showWithoutActivating", true);
        window_.setAttribute(Qt::WA_ShowWithoutActivating);
        window_.show();
        window_.setAttribute(Qt::WA_ShowWithoutActivating, false);
        if ((native = window_.windowHandle()))
            native->setProperty("_q_showWithoutActivating", false);
    }
    window_.raise();
    if (!window_.isActiveWindow()) {
        QApplication::alert(&window_);
        set_urgency_hint(window_.windowHandle(), true);
    }
    flush_window_system();
}

void TwipPlacement::make_invisible() {
    window_.hide();
}
