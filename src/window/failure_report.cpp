// SPDX-FileCopyrightText: 2026 Velmo-Entwicklerteam
// SPDX-License-Identifier: GPL-3.0-or-later

#include "window/failure_report.h"

#include "conversions/failure.h"
#include "dialogs/message_boxes.h"

#include <QMessageBox>
#include <QTimer>

// Failures reported to a visible window go straight to a reused message box; while it is hidden,
// the first one's text waits for window_shown().
void FailureReport::report(const Failure& failure) {
    if (!window_->isVisible()) {
        if (pending_.isEmpty())
            pending_ = failure.user_message();
        return;
    }
    show(failure.user_message());
}

void FailureReport::window_shown() {
    if (!pending_.isEmpty())
        QTimer::singleShot(0, window_, [this] { show_pending(); });
}

void FailureReport::show_pending() {
    // If the window is shown twice before the event loop runs, the second queued call finds the
    // text already taken.
    if (pending_.isEmpty())
        return;
    const QString text = pending_;
    pending_.clear();
    show(text);
}

void FailureReport::show(const QString& text) {
    if (!box_)
        box_ = open_failure_box(window_);
    box_->setText(text);
    box_->open();
}
