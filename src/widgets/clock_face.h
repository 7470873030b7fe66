// SPDX-FileCopyrightText: 2026 Velmo-Entwicklerteam
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "widgets/click_label.h"

// The analog clock as one opaque control: the dial picture, and over it the hands, which are
// the LineShapes made on this control (`SecZ`, `StdZ`, `MinZ`, in this order). Each paint draws
// the dial and then the hands within the region asked for, so a hand drawn by exclusive-or is
// always drawn against the dial; a moved hand repaints only its old and new place, and nothing
// beneath the clock is drawn at all.
class ClockFace : public ClickLabel {
    Q_OBJECT

public:
    explicit ClockFace(QWidget* parent);

protected:
    void paintEvent(QPaintEvent* event) override;
};
