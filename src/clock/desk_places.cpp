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

// One edge test of start-up on one monitor: an edge beyond the monitor's far edge is pulled back
// onto it, but never the near edge past the monitor's near edge.
float pulled_back(float place, float size, float near_edge, float far_edge) {
    if (size + place > far_edge)
        return std::max(far_edge - size, std::min(place, near_edge));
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
    qsizetype touched = 0;
    for (const Monitor& monitor : desk) {
        const Edges edges = edges_of(monitor);
        if (holds(edges, w))
            return window.topLeft();
        if (overlap(edges, w) > 0)
            ++touched;
    }
    const Edges home = edges_of(monitor_holding(desk, window));
    if (touched == 1)
        return QPointF(pulled_back(w.left, w.width, home.left, home.right),
                       pulled_back(w.top, w.height, home.top, home.bottom));
    return QPointF(brought_onto(w.left, w.width, home.left, home.right),
                   brought_onto(w.top, w.height, home.top, home.bottom));
}
