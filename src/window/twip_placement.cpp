// SPDX-FileCopyrightText: 2026 Velmo-Entwicklerteam
// SPDX-License-Identifier: GPL-3.0-or-later

#include "window/twip_placement.h"

#include "platform/window_system.h"
#include "widgets/twips.h"
#include "window/window_frame.h"

#include <QApplication>
#include <QWidget>
#include <QWindow>

namespace {

// The window stays above the others as long as the alarm calls it back each second, and a
// moment after F12; then it goes back among them, at their top.
constexpr int in_front_ms = 1500;

} // namespace

TwipPlacement::TwipPlacement(QWidget& window)
    : window_(window) {
    in_front_.setSingleShot(true);
    in_front_.setInterval(in_front_ms);
    QObject::connect(&in_front_, &QTimer::timeout, &window_,
                     [this] { keep_above_others(window_.windowHandle(), false); });
}

// Nobody moves a hidden window but Velmo; what Qt tells of its place then may leave out the
// frame the window manager took away.
bool TwipPlacement::still_placed() const {
    return placed_ && (!window_.isVisible() || window_.pos() == placed_at_ ||
                       window_.geometry().topLeft() - frame_offset() == placed_at_);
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
    placed_at_ = QPoint(to_pixels(left_twips_), to_pixels(top_twips_));
    placed_ = true;
    // Qt places the window by the frame it counts, which it learns only some time after the
    // window is shown, and forgets while it is hidden; the window's own place is the frame's
    // place and the margins last reported.
    window_.move(placed_at_ + frame_offset() - (window_.geometry().topLeft() - window_.pos()));
    flush_window_system();
}

QPoint TwipPlacement::frame_offset() const {
    const QMargins frame = frame_margins();
    return QPoint(frame.left(), frame.top());
}

// A hidden window has no frame; the one it had comes back when it is shown.
QMargins TwipPlacement::frame_margins() const {
    if (window_.isVisible())
        frame_ = reported_frame_margins(window_.geometry(), window_.frameGeometry(), frame_);
    return frame_;
}

bool TwipPlacement::frame_reported() const {
    return !frame_margins().isNull();
}

// The outer size is the window's own size and the frame around it, never a frame alone, which
// Qt may give before the window system has told it.
float TwipPlacement::outer_width() const {
    const QMargins frame = frame_margins();
    return to_twips(window_.geometry().width() + frame.left() + frame.right());
}

float TwipPlacement::outer_height() const {
    const QMargins frame = frame_margins();
    return to_twips(window_.geometry().height() + frame.top() + frame.bottom());
}

// A window mapped again without a place of its own is placed anew by many window managers
// (openbox, mutter), wherever they put new windows; the place it had when it was hidden is
// named each time, so that it comes back there.
void TwipPlacement::keep_place_while_hidden() {
    if (window_.isVisible() || !placed_)
        return;
    move_to(left_twips_, top_twips_);
    // A move to where Qt has the window already asks nothing of the window system; its place is
    // named all the same.
    if (QWindow* native = window_.windowHandle())
        native->setPosition(native->position());
}

// Shown again, the window comes in front of the others; window managers that would put it below
// the window with the focus (mutter) are asked to keep it above them for a moment.
void TwipPlacement::bring_in_front() {
    keep_above_others(window_.windowHandle(), true);
    in_front_.start();
}

void TwipPlacement::make_visible() {
    const bool hidden = !window_.isVisible();
    keep_place_while_hidden();
    window_.show();
    if (hidden)
        bring_in_front();
}

// Keys typed into another program must never land in Velmo's time fields, so the window comes
// back above the others without the keyboard; the taskbar is asked to mark it instead. A window
// that has the keyboard already keeps it.
void TwipPlacement::show_in_front() {
    if (!window_.isVisible()) {
        keep_place_while_hidden();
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
    bring_in_front();
    if (!window_.isActiveWindow()) {
        QApplication::alert(&window_);
        set_urgency_hint(window_.windowHandle(), true);
    }
    flush_window_system();
}

// The place is taken while the window and its frame are still on the screen: once hidden, the
// window manager may move the window to where its frame began.
void TwipPlacement::make_invisible() {
    in_front_.stop();
    if (window_.isVisible() && !still_placed()) {
        left_twips_ = left();
        top_twips_ = top();
        placed_at_ = window_.pos();
        placed_ = true;
    }
    window_.hide();
}
