// SPDX-FileCopyrightText: 2026 Velmo-Entwicklerteam
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "platform/monitor.h"

#include <QPointF>
#include <QRectF>

// Where the window goes on a desk of one or more monitors. Monitors are given as the platform
// reports them (pixels), the window and the places in twips. "The screen" the recall and the
// start-up fit speak of is one monitor, whole: the primary for the recall, the monitor that
// holds most of the window for the fit. On a desk of one monitor both are that monitor.

// The recall (F12, a later start): the window's top on the primary's top, its right edge 5 % of
// its width short of the primary's right edge. A window too wide for that keeps its left edge on
// the primary's left edge, so that it never reaches onto the monitor beside it.
QPointF recall_place(const Desk& desk, float window_width);

// The fit at start-up and after a monitor was taken away. A window wholly on one monitor stays
// where it is. Otherwise it goes onto the monitor that holds most of it: an edge beyond that
// monitor's bottom or right edge is pulled back onto it, and a top or left edge over another
// monitor, or over a gap between monitors, comes onto it. Nothing moves a window back that
// reaches past the top or the left edge of the desk, beyond every monitor. A window that lies
// off every monitor is moved wholly onto the primary. A window larger than its monitor ends with
// its top or left edge on the monitor's, its title bar within reach.
QPointF fitted_on_desk(const Desk& desk, QRectF window);

// The primary monitor; the first one if none is marked.
const Monitor& primary_monitor(const Desk& desk);

// The monitor that holds the largest part of the window, in twips; the primary when none holds
// any part of it, or another as large.
const Monitor& monitor_holding(const Desk& desk, QRectF window);
