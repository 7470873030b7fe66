// SPDX-FileCopyrightText: 2026 Velmo-Entwicklerteam
// SPDX-License-Identifier: GPL-3.0-or-later

#include "widgets/line_shape.h"

#include "widgets/twips.h"

#include <QEvent>
#include <QPainter>

// Stores lines in twips of their container and paints them in pixels through the surface that owns
// them as child objects. Making or moving a line refits its surface, if that is a LineLayer, to
// the union of the line bounds; a move then requests a repaint. Since the line coordinates are the
// container's, the surface's position is subtracted before updating or painting.
LineShape::LineShape(QWidget* surface, const QString& name, QLineF twips, int width_pixels,
                     LayoutColour colour, Drawing drawing)
    : QObject(surface)
    , surface_(surface)
    , twips_(twips)
    , width_(width_pixels)
    , colour_(colour)
    , drawing_(drawing) {
    setObjectName(name);
    // QObject(surface) has already made this a child and the members bounds() reads are set, so
    // the refit counts the new line.
    if (auto* layer = qobject_cast<LineLayer*>(surface))
        layer->fit_to_lines();
}

void LineShape::set_points(float x1, float y1, float x2, float y2) {
    const QLineF next(x1, y1, x2, y2);
    if (next == twips_)
        return;
    // Taken before twips_ changes, or the old line's pixels would not be repainted.
    const QRect before = bounds();
    twips_ = next;
    if (auto* layer = qobject_cast<LineLayer*>(surface_))
        layer->fit_to_lines();
    // The refit may have moved the surface, so pos() is read only now.
    surface_->update(before.united(bounds()).translated(-surface_->pos()));
}

QLineF line_pixels(const QLineF& twips) {
    const qreal scale = 1.0 / twips_per_pixel;
    return QLineF(twips.p1() * scale, twips.p2() * scale);
}

QRect line_bounds(const QLineF& twips, int width_pixels) {
    // The margin also gives level and upright lines an area: at width 1, (120, 240) to (1200, 240)
    // in twips runs from (10, 20) to (100, 20) in pixels and yields 96 × 6 pixels at (7, 17).
    const int margin = width_pixels + 2;
    const QLineF pixels = line_pixels(twips);
    return QRectF(pixels.p1(), pixels.p2())
        .normalized()
        .toAlignedRect()
        .adjusted(-margin, -margin, margin, margin);
}

void draw_line(QPainter& painter, const QLineF& twips, int width_pixels, const QColor& colour,
               LineDrawing drawing) {
    QPen pen(colour, width_pixels);
    pen.setCapStyle(Qt::FlatCap);
    painter.setPen(pen);
    painter.setCompositionMode(drawing == LineDrawing::exclusive_or
                                   ? QPainter::RasterOp_SourceXorDestination
                                   : QPainter::CompositionMode_SourceOver);
    painter.drawLine(line_pixels(twips));
}

QLineF LineShape::pixels() const {
    return line_pixels(twips_);
}

QRect LineShape::bounds() const {
    return line_bounds(twips_, width_);
}

LineLayer::LineLayer(QWidget* container)
    : QWidget(container) {
    setAttribute(Qt::WA_TransparentForMouseEvents);
    setAttribute(Qt::WA_NoSystemBackground);
    setFocusPolicy(Qt::NoFocus);
    setGeometry(QRect());
    container->installEventFilter(this);
    raise();
}

void LineLayer::fit_to_lines() {
    QRect lines;
    for (const LineShape* line : findChildren<LineShape*>(Qt::FindDirectChildrenOnly))
        lines = lines.united(line->bounds());
    setGeometry(lines);
}

bool LineLayer::eventFilter(QObject* watched, QEvent* event) {
    if (watched == parent() && event->type() == QEvent::ChildAdded)
        raise(); // stay above controls added later
    return QWidget::eventFilter(watched, event);
}

void draw_lines(QPainter& painter, const QWidget& surface) {
    // draw_line changes the pen and the composition mode; the caller gets its own back.
    painter.save();
    // The end points are the container's; the surface may lie anywhere in it.
    painter.translate(-surface.pos());
    for (const LineShape* line : surface.findChildren<LineShape*>(Qt::FindDirectChildrenOnly))
        draw_line(painter, line->twips(), line->width_pixels(),
                  resolved(line->colour(), surface.palette()), line->drawing());
    painter.restore();
}

void LineLayer::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    draw_lines(painter, *this);
}
