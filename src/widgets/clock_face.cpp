// SPDX-FileCopyrightText: 2026 Velmo-Entwicklerteam
// SPDX-License-Identifier: GPL-3.0-or-later

#include "widgets/clock_face.h"

#include "widgets/colours.h"
#include "widgets/hands.h"
#include "widgets/line_shape.h"
#include "widgets/twips.h"

#include <QPaintEvent>
#include <QPainter>

namespace {

// Keeps the three hands as lines in twips of the window and draws them over the dial picture.
// show_time works out new lines from where the face lies now and passes each to set_hand, which
// stores it and asks for a repaint; paintEvent later draws what is stored. The Hand values index
// both hands_ and hand_styles, so the three orders must agree.
struct HandStyle {
    int width_pixels;
    LayoutColour colour;
    LineDrawing drawing;
};

// By ClockFace::Hand: the second, hour and minute hand.
constexpr HandStyle hand_styles[] = {
    {2, colours::red, LineDrawing::plain},
    {6, 0x00C0FFFF, LineDrawing::exclusive_or},
    {4, 0x00C0FFFF, LineDrawing::exclusive_or},
};

QLineF line_of(const HandLine& hand) {
    return QLineF(hand.x1, hand.y1, hand.x2, hand.y2);
}

} // namespace

ClockFace::ClockFace(QWidget* parent)
    : ClickLabel(parent)
    , hands_{QLineF(1290, 3260, 1290, 2310), QLineF(1300, 3250, 630, 3250),
             QLineF(1300, 3260, 1300, 2310)} {
    setAttribute(Qt::WA_OpaquePaintEvent); // the dial covers every pixel
}

void ClockFace::show_time(const QString& time_text) {
    const Hands hands = hand_positions(
        {to_twips(x()), to_twips(y()), to_twips(width()), to_twips(height())}, time_text);
    set_hand(hour, line_of(hands.hour));
    set_hand(minute, line_of(hands.minute));
    set_hand(second, line_of(hands.second));
}

void ClockFace::set_hand(Hand hand, const QLineF& twips) {
    // A hand that hasn't moved asks for no repaint.
    if (twips == hands_[hand])
        return;
    const int width = hand_styles[hand].width_pixels;
    // Taken before the stored line is replaced; without it the old hand would stay on screen.
    const QRect before = line_bounds(hands_[hand], width);
    hands_[hand] = twips;
    // The bounds are in window coordinates, while update() expects the face's own.
    update(before.united(line_bounds(twips, width)).translated(-pos()));
}

void ClockFace::paintEvent(QPaintEvent* event) {
    QPainter painter(this);
    painter.setClipRegion(event->region());
    painter.drawPixmap(0, 0, pixmap());
    // The hands' end points are the window's; the face may lie anywhere in it.
    painter.translate(-pos());
    // Exclusive-or mixes with what is already drawn, so another order would change the colours
    // where hands cross.
    for (const Hand hand : {second, hour, minute}) {
        const HandStyle& style = hand_styles[hand];
        draw_line(painter, hands_[hand], style.width_pixels, resolved(style.colour, palette()),
                  style.drawing);
    }
}
