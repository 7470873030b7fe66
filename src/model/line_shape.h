#pragma once

#include "model/colours.h"

#include <QLineF>
#include <QObject>
#include <QWidget>

class LineLayer;

// A line control: two end points in twips of its container, a width in pixels and a colour,
// drawn plainly or by exclusive-or with what lies beneath. Setting the end points redraws it.
class LineShape : public QObject {
    Q_OBJECT

public:
    enum class Drawing { plain, exclusive_or };

    LineShape(LineLayer* layer, const QString& name, QLineF twips, int width_pixels,
              OleColour colour, Drawing drawing = Drawing::plain);

    QLineF twips() const { return twips_; }
    void set_points(float x1, float y1, float x2, float y2);

    int width_pixels() const { return width_; }
    OleColour colour() const { return colour_; }
    Drawing drawing() const { return drawing_; }

    // The line in the container's pixels.
    QLineF pixels() const;
    // The pixels the line may touch when drawn.
    QRect bounds() const;

private:
    LineLayer* layer_;
    QLineF twips_;
    int width_;
    OleColour colour_;
    Drawing drawing_;
};

// A transparent sheet over its container on which the container's lines are drawn, above the
// container's other controls. It takes no mouse input: the pointer acts on what lies beneath.
class LineLayer : public QWidget {
    Q_OBJECT

public:
    explicit LineLayer(QWidget* container);

protected:
    void paintEvent(QPaintEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;
};
