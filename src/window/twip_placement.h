// SPDX-FileCopyrightText: 2026 Velmo-Entwicklerteam
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "clock/window_placement.h"

#include <QMargins>
#include <QPoint>
#include <QTimer>

class QWidget;

// A top-level window placed in twips of the screen. The place in twips as last set is kept,
// and the pixels follow from it, so rounding never makes the window drift; once the window is
// moved by other means (the user, the window manager), its pixels count again.
class TwipPlacement : public WindowPlacement {
public:
    explicit TwipPlacement(QWidget& window);

    float left() const override;
    float top() const override;
    void set_left(float twips) override;
    void set_top(float twips) override;
    void move_to(float left, float top) override;
    float outer_width() const override;
    float outer_height() const override;
    void make_visible() override;
    void show_in_front() override;
    void make_invisible() override;

    // Whether the window system has told a frame around the window.
    bool frame_reported() const;

private:
    bool still_placed() const;
    QMargins frame_margins() const;
    QPoint frame_offset() const;
    void keep_place_while_hidden();
    void bring_in_front();

    QWidget& window_;
    float left_twips_ = 0;
    float top_twips_ = 0;
    QPoint placed_at_;
    bool placed_ = false;
    mutable QMargins frame_; // the frame's margins as last reported
    QTimer in_front_;        // how long the window stays above the others after it came back
};
