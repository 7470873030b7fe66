// SPDX-FileCopyrightText: 2026 Velmo-Entwicklerteam
// SPDX-License-Identifier: GPL-3.0-or-later

#include "widgets/clock_face.h"

#include "widgets/line_shape.h"

#include <QPaintEvent>
#include <QPainter>

ClockFace::ClockFace(QWidget* parent)
    : ClickLabel(parent) {
    setAttribute(Qt::WA_OpaquePaintEvent); // the dial covers every pixel
}

void ClockFace::paintEvent(QPaintEvent* event) {
    QPainter painter(this);
    painter.setClipRegion(event->region());
    painter.drawPixmap(0, 0, pixmap());
    draw_lines(painter, *this);
}
