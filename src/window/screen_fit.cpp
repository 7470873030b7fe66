#include "window/screen_fit.h"

QPointF fitted_on_screen(QSizeF screen, QSizeF window, QPointF place) {
    const float screen_height = float(screen.height());
    const float screen_width = float(screen.width());
    const float height = float(window.height());
    const float width = float(window.width());
    float top = float(place.y());
    float left = float(place.x());
    if (screen_height - height < top)
        top = screen_height - height;
    if (width + left > screen_width)
        left = screen_width - width;
    return QPointF(left, top);
}
