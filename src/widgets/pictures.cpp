// SPDX-FileCopyrightText: 2026 Velmo-Entwicklerteam
// SPDX-License-Identifier: GPL-3.0-or-later

#include "widgets/pictures.h"

#include "widgets/turn_tables.h"

#include <QBitmap>
#include <QPainter>
#include <QPainterPath>
#include <QRadialGradient>
#include <cmath>

namespace {

constexpr double pi = 3.14159265358979323846;

// The marks and hands of the pictures lie at whole degrees, 0 to 359.
const auto whole_degrees = turn_table<360>([](int degrees) { return degrees * pi / 180; });

QPointF on_circle(QPointF centre, double radius, int degrees) {
    const Turn turn = whole_degrees[degrees];
    return centre + QPointF(radius * turn.sine, -radius * turn.cosine);
}

// A round clock face with minute and hour marks, filling a square of `size` pixels at `origin`.
void paint_face(QPainter& p, QPointF centre, double radius) {
    QRadialGradient face(centre, radius, centre - QPointF(radius / 3, radius / 3));
    face.setColorAt(0.0, QColor(0x3a, 0x4f, 0x7a));
    face.setColorAt(1.0, QColor(0x0d, 0x17, 0x2e));
    p.setPen(QPen(QColor(0x9a, 0xa8, 0xc4), radius / 24));
    p.setBrush(face);
    p.drawEllipse(centre, radius, radius);

    for (int minute = 0; minute < 60; ++minute) {
        const bool hour_mark = minute % 5 == 0;
        const double inner = radius * (hour_mark ? 0.80 : 0.88);
        p.setPen(QPen(hour_mark ? QColor(0xf0, 0xf0, 0xf0) : QColor(0x8c, 0x9a, 0xb8),
                      radius * (hour_mark ? 0.05 : 0.02), Qt::SolidLine, Qt::RoundCap));
        p.drawLine(on_circle(centre, inner, minute * 6),
                   on_circle(centre, radius * 0.93, minute * 6));
    }
}

} // namespace

QImage dial_image() {
    QImage image(147, 147, QImage::Format_RGB32);
    image.fill(Qt::black);
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);
    const QPointF centre(147 / 2.0, 147 / 2.0); // the centre of the picture
    paint_face(p, centre, 72);
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(0xf0, 0xf0, 0xf0));
    p.drawEllipse(centre, 2.5, 2.5);
    return image;
}

namespace {

// The icon's clock face, reading from a menu's 16 pixels up: a light face in a dark rim, the
// hour marks and the hands at ten past ten. No background: only the round face covers its
// square. Strokes keep at least a pixel's width, so that the smallest sizes stay sharp; below
// 24 pixels only the four quarter marks are drawn, and the red second hand keeps to whole columns
// of pixels.
void paint_icon(QPainter& p, QPointF centre, double radius) {
    p.setRenderHint(QPainter::Antialiasing);
    const QColor rim(0x1f, 0x33, 0x57);
    const double rim_width = qMax(1.0, radius * 0.13);
    QRadialGradient face(centre, radius, centre - QPointF(radius / 3, radius / 3));
    face.setColorAt(0.0, QColor(0xff, 0xfb, 0xe6));
    face.setColorAt(1.0, QColor(0xf4, 0xe8, 0x9a));
    p.setPen(Qt::NoPen);
    p.setBrush(rim);
    p.drawEllipse(centre, radius, radius);
    p.setBrush(face);
    p.drawEllipse(centre, radius - rim_width, radius - rim_width);

    const double inside = radius - rim_width;
    for (int hour = 0; hour < 12; hour += radius < 12 ? 3 : 1) {
        const bool quarter = hour % 3 == 0;
        p.setPen(
            QPen(rim, qMax(1.0, radius * (quarter ? 0.09 : 0.05)), Qt::SolidLine, Qt::FlatCap));
        p.drawLine(on_circle(centre, inside * (quarter ? 0.70 : 0.78), hour * 30),
                   on_circle(centre, inside * 0.95, hour * 30));
    }

    const int second_width = qMax(1, qRound(radius * 0.035));
    const double column = second_width % 2 ? std::floor(centre.x()) + 0.5 : std::round(centre.x());
    p.setPen(QPen(QColor(0xd0, 0x20, 0x20), second_width, Qt::SolidLine, Qt::FlatCap));
    p.drawLine(QPointF(column, centre.y() - inside * 0.2),
               QPointF(column, centre.y() + inside * 0.85));
    p.setPen(QPen(rim, qMax(1.5, radius * 0.12), Qt::SolidLine, Qt::RoundCap));
    p.drawLine(centre, on_circle(centre, inside * 0.50, 305));
    p.setPen(QPen(rim, qMax(1.2, radius * 0.08), Qt::SolidLine, Qt::RoundCap));
    p.drawLine(centre, on_circle(centre, inside * 0.78, 60));
}

QImage transparent_image(QSize size) {
    QImage image(size, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    return image;
}

} // namespace

QImage icon_image() {
    QImage image = transparent_image(QSize(148, 147));
    QPainter p(&image);
    paint_icon(p, QPointF(74, 73.5), 73);
    return image;
}

QImage icon_square(int side) {
    QImage image = transparent_image(QSize(side, side));
    QPainter p(&image);
    // Half a pixel inside the square, so the round edge's soft pixels are not cut off.
    paint_icon(p, QPointF(side / 2.0, side / 2.0), side / 2.0 - 0.5);
    return image;
}

QCursor hand_cursor() {
    // The outline of a hand whose index finger points up from the top-left corner.
    QPainterPath hand;
    hand.moveTo(0.5, 2);
    hand.quadTo(0.5, 0.5, 3, 0.5);
    hand.quadTo(5.5, 0.5, 5.5, 2);
    hand.lineTo(5.5, 11);
    hand.quadTo(7, 9.5, 8.5, 10);
    hand.quadTo(10.5, 10.5, 10.5, 12);
    hand.quadTo(12, 11, 13.5, 11.5);
    hand.quadTo(15.5, 12, 15.5, 13.5);
    hand.quadTo(17, 12.5, 18.5, 13);
    hand.quadTo(20.5, 13.5, 20.5, 15.5);
    hand.lineTo(20.5, 22);
    hand.quadTo(20.5, 27, 17, 30.5);
    hand.lineTo(6, 30.5);
    hand.quadTo(4, 27, 0.5, 22);
    hand.lineTo(-2.5, 17);
    hand.quadTo(-3.5, 14.5, -1, 14);
    hand.quadTo(0, 14, 0.5, 15);
    hand.closeSubpath();
    hand.translate(3, 0);

    QBitmap shape(32, 32);
    QBitmap mask(32, 32);
    shape.fill(Qt::color0);
    mask.fill(Qt::color0);
    {
        QPainter m(&mask);
        m.setPen(QPen(Qt::color1, 1));
        m.setBrush(Qt::color1);
        m.drawPath(hand);
    }
    {
        QPainter s(&shape); // color1 is black, color0 white where the mask lets it show
        s.setPen(QPen(Qt::color1, 1));
        s.setBrush(Qt::NoBrush);
        s.drawPath(hand);
        for (const qreal x : {8.5, 13.5, 18.5})
            s.drawLine(QPointF(x + 3, 13), QPointF(x + 3, 17));
    }
    return QCursor(shape, mask, 0, 0);
}
