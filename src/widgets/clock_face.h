// SPDX-FileCopyrightText: 2026 Velmo-Entwicklerteam
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "widgets/click_label.h"

#include <QLineF>
#include <array>

// The analog clock as one opaque control: the dial picture, and over it the second, hour and
// minute hand, drawn in this order, the hour and minute hand by exclusive-or. Each paint draws
// the dial and then the hands within the region asked for, so a hand drawn by exclusive-or is
// always drawn against the dial; a moved hand repaints only its old and new place, and nothing
// beneath the clock is drawn at all.
class ClockFace : public ClickLabel {
    Q_OBJECT

public:
    explicit ClockFace(QWidget* parent);

    // Sets the hands to a time of day "HH:MM:SS", about the centre of the dial where the face
    // lies now. Throws Failure::overflow where the hands' geometry does (hand_positions).
    void show_time(const QString& time_text);

    // Each hand from the dial's centre to its tip, in twips of the window's client area. Until
    // a time is shown, where the layout has them.
    QLineF second_hand() const { return hands_[second]; }
    QLineF hour_hand() const { return hands_[hour]; }
    QLineF minute_hand() const { return hands_[minute]; }

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    enum Hand { second, hour, minute };

    void set_hand(Hand hand, const QLineF& twips);

    std::array<QLineF, 3> hands_;
};
