// SPDX-FileCopyrightText: 2026 Velmo-Entwicklerteam
// SPDX-License-Identifier: GPL-3.0-or-later

#include "clock/desk_places.h"

#include "clock/alarm.h"
#include "widgets/twips.h"

#include <algorithm>

namespace {

// A monitor's edges in twips, exact for any whole number of pixels.
struct Edges {
    float left, top, right, bottom;
};

Edges edges_of(const Monitor& monitor) {
    const QRect& area = monitor.area;
    return {to_twips(area.x()), to_twips(area.y()), to_twips(area.x() + area.width()),
            to_twips(area.y() + area.height())};
}

// The window's place and size as the fit works on them: single-precision twips, so that an edge
// exactly on the monitor's edge compares as such.
struct Frame {
    float left, top, width, height;
};

Frame frame_of(QRectF window) {
    return {float(window.x()), float(window.y()), float(window.width()), float(window.height())};
}

bool holds(const Edges& monitor, const Frame& w) {
    return w.left >= monitor.left && w.top >= monitor.top && !(w.width + w.left > monitor.right) &&
           !(monitor.bottom - w.height < w.top);
}

double overlap(const Edges& monitor, const Frame& w) {
    const double width = std::min<double>(monitor.right, double(w.left) + w.width) -
                         std::max<double>(monitor.left, w.left);
    const double height = std::min<double>(monitor.bottom, double(w.top) + w.height) -
                          std::max<double>(monitor.top, w.top);
    return width > 0 && height > 0 ? width * height : 0;
}

// One axis of the fit on the monitor `home` of a desk reaching from `desk_near` on. An edge beyond
// the monitor's far edge is pulled back onto it, but the near edge never past the monitor's. A
// near edge before the monitor's, over another monitor or a gap between monitors, comes onto the
// monitor; one beyond the desk's near edge stays there.
float fitted_along(float place, float size, float home_near, float home_far, float desk_near) {
    if (size + place > home_far)
        place = std::max(home_far - size, std::min(place, home_near));
    if (place < home_near && place >= desk_near)
        place = home_near;
    return place;
}

// Wholly onto the monitor along one axis; a window larger than the monitor keeps its near edge
// on the monitor's near edge.
float brought_onto(float place, float size, float near_edge, float far_edge) {
    return std::max(near_edge, std::min(place, far_edge - size));
}

} // namespace

const Monitor& primary_monitor(const Desk& desk) {
    Q_ASSERT(!desk.isEmpty());
    const auto primary =
        std::find_if(desk.begin(), desk.end(), [](const Monitor& m) { return m.primary; });
    return primary != desk.end() ? *primary : desk.front();
}

const Monitor& monitor_holding(const Desk& desk, QRectF window) {
    const Frame w = frame_of(window);
    const Monitor* best = &primary_monitor(desk);
    double most = overlap(edges_of(*best), w);
    for (const Monitor& monitor : desk) {
        const double part = overlap(edges_of(monitor), w);
        if (part > most) {
            most = part;
            best = &monitor;
        }
    }
    return *best;
}

QPointF recall_place(const Desk& desk, float window_width) {
    const Edges primary = edges_of(primary_monitor(desk));
    const float left = recall_left(primary.right, window_width);
    return QPointF(std::max(left, primary.left), primary.top);
}

QPointF fitted_on_desk(const Desk& desk, QRectF window) {
    const Frame w = frame_of(window);
    bool touched = false;
    Edges whole = edges_of(desk.front());
    for (const Monitor& monitor : desk) {
        const Edges edges = edges_of(monitor);
        if (holds(edges, w))
            return window.topLeft();
        touched = touched || overlap(edges, w) > 0;
        whole.left = std::min(whole.left, edges.left);
        whole.top = std::min(whole.top, edges.top);
    }
    const Edges home = edges_of(monitor_holding(desk, window));
    if (!touched)
        return QPointF(brought_onto(w.left, w.width, home.left, home.right),
                       brought_onto(w.top, w.height, home.top, home.bottom));
    return QPointF(fitted_along(w.left, w.width, home.left, home.right, whole.left),
                   fitted_along(w.top, w.height, home.top, home.bottom, whole.top));
}
