// SPDX-FileCopyrightText: 2026 Velmo-Entwicklerteam
// SPDX-License-Identifier: GPL-3.0-or-later

#include "window/screen_fit.h"

#include <algorithm>

QPointF fitted_on_screen(QSizeF screen, QSizeF window, QPointF place) {
    const float screen_height = float(screen.height());
    const float screen_width = float(screen.width());
    const float height = float(window.height());
    const float width = float(window.width());
    float top = float(place.y());
    float left = float(place.x());
    // Pulled back as far as the edge, but never past the top or left edge of the screen, where
    // the title bar could no longer be reached; a window that lies beyond them already stays.
    if (screen_height - height < top)
        top = std::max(screen_height - height, std::min(top, 0.0f));
    if (width + left > screen_width)
        left = std::max(screen_width - width, std::min(left, 0.0f));
    return QPointF(left, top);
}
