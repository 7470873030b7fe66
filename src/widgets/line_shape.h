// SPDX-FileCopyrightText: 2026 Velmo-Entwicklerteam
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "widgets/colours.h"

#include <QLineF>
#include <QObject>
#include <QWidget>

class QPainter;

// How a line is drawn: plainly, or by exclusive-or of its colour with what lies beneath.
enum class LineDrawing { plain, exclusive_or };

// A line of `twips` (its end points in twips of a container) in the container's pixels.
QLineF line_pixels(const QLineF& twips);
// The pixels such a line `width_pixels` wide may touch when drawn, in the container's pixels.
QRect line_bounds(const QLineF& twips, int width_pixels);
// Draws such a line with `painter`, whose coordinates are the container's pixels.
void draw_line(QPainter& painter, const QLineF& twips, int width_pixels, const QColor& colour,
               LineDrawing drawing);

// A line control: two end points in twips of its container, a width in pixels and a colour,
// drawn plainly or by exclusive-or with what lies beneath. It is drawn by its surface, a child
// of the container that paints its lines over what it shows (see draw_lines). Setting the end
// points redraws the surface where the line was and where it is now.
class LineShape : public QObject {
    Q_OBJECT

public:
    using Drawing = LineDrawing;

    LineShape(QWidget* surface, const QString& name, QLineF twips, int width_pixels,
              LayoutColour colour, Drawing drawing = Drawing::plain);

    QLineF twips() const { return twips_; }
    void set_points(float x1, float y1, float x2, float y2);

    int width_pixels() const { return width_; }
    LayoutColour colour() const { return colour_; }
    Drawing drawing() const { return drawing_; }

    // The line in the container's pixels.
    QLineF pixels() const;
    // The pixels the line may touch when drawn, in the container's pixels.
    QRect bounds() const;

private:
    QWidget* surface_;
    QLineF twips_;
    int width_;
    LayoutColour colour_;
    Drawing drawing_;
};

// Draws the lines of `surface` in the order they were made, `painter` being open on it.
void draw_lines(QPainter& painter, const QWidget& surface);

// A transparent sheet over its container on which the container's lines are drawn, above the
// container's other controls. It covers just its lines, so that repainting a control beneath
// leaves it out unless a line crosses there. It takes no mouse input: the pointer acts on what
// lies beneath.
class LineLayer : public QWidget {
    Q_OBJECT

public:
    explicit LineLayer(QWidget* container);

    // Takes the place of its lines; their LineShapes call it as they are made or moved.
    void fit_to_lines();

protected:
    void paintEvent(QPaintEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;
};
