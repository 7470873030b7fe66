// SPDX-FileCopyrightText: 2026 Velmo-Entwicklerteam
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <QPointF>
#include <QSizeF>

// Where the window goes so that its bottom and right edges lie on the screen: pulled up, then
// left, where they would lie beyond it. An edge exactly on the screen's edge stays; nothing moves
// a window past the top or the left edge back. The pull never takes the top or the left edge
// past the screen's: a window larger than the screen ends with its top or left edge on the
// screen's edge (at 0), its title bar within reach. All in twips.
QPointF fitted_on_screen(QSizeF screen, QSizeF window, QPointF place);
