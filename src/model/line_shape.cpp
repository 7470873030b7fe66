/*
 * Draws a container's lines on a transparent child widget stretched over it. The lines are QObject
 * children of that layer, which looks them up at each paint instead of keeping a list. End points
 * stay in twips and are converted to pixels for drawing and for the area to repaint. An event
 * filter on the container keeps the layer at its size and on top.
 */
#include "model/line_shape.h"

#include "model/twips.h"

#include <QEvent>
#include <QPainter>

LineShape::LineShape(LineLayer* layer, const QString& name, QLineF twips, int width_pixels,
                     OleColour colour, Drawing drawing)
    : QObject(layer)
    , layer_(layer)
    , twips_(twips)
    , width_(width_pixels)
    , colour_(colour)
    , drawing_(drawing) {
    setObjectName(name);
}

void LineShape::set_points(float x1, float y1, float x2, float y2) {
    const QLineF next(x1, y1, x2, y2);
    if (next == twips_)
        return;
    // Taken before twips_ changes, since bounds() reads it; without the old area in the update the
    // line could stay visible at its former place.
    const QRect before = bounds();
    twips_ = next;
    layer_->update(before.united(bounds()));
}

QLineF LineShape::pixels() const {
    const qreal scale = 1.0 / twips_per_pixel;
    return QLineF(twips_.p1() * scale, twips_.p2() * scale);
}

QRect LineShape::bounds() const {
    const int margin = width_ + 2;
    return QRectF(pixels().p1(), pixels().p2())
        .normalized()
        .toAlignedRect()
        .adjusted(-margin, -margin, margin, margin);
}

LineLayer::LineLayer(QWidget* container)
    : QWidget(container) {
    setAttribute(Qt::WA_TransparentForMouseEvents);
    setAttribute(Qt::WA_NoSystemBackground);
    setFocusPolicy(Qt::NoFocus);
    setGeometry(container->rect());
    container->installEventFilter(this);
    raise();
}

bool LineLayer::eventFilter(QObject* watched, QEvent* event) {
    if (watched == parent()) {
        if (event->type() == QEvent::Resize)
            setGeometry(parentWidget()->rect());
        else if (event->type() == QEvent::ChildAdded)
            raise(); // stay above controls added later
    }
    return QWidget::eventFilter(watched, event);
}

void LineLayer::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    for (const LineShape* line : findChildren<LineShape*>(Qt::FindDirectChildrenOnly)) {
        QPen pen(resolved(line->colour(), palette()), line->width_pixels());
        // Qt's default square cap would lengthen the line by half its width at both ends.
        pen.setCapStyle(Qt::FlatCap);
        painter.setPen(pen);
        painter.setCompositionMode(line->drawing() == LineShape::Drawing::exclusive_or
                                       ? QPainter::RasterOp_SourceXorDestination
                                       : QPainter::CompositionMode_SourceOver);
        painter.drawLine(line->pixels());
    }
}
