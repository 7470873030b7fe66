// SPDX-FileCopyrightText: 2026 Velmo-Entwicklerteam
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <QMargins>
#include <QRect>

// The margins of the window manager's frame around the window, as far as the window system has
// told them. Right after the window is shown again Qt may give a frame the window system has not
// reported yet (KWin 6: 1 × 1 at the old place), or none while the window manager has still to
// frame it again; a frame always encloses its window, so only a frame larger than the window
// counts, and otherwise the margins last known stay.
QMargins reported_frame_margins(const QRect& window, const QRect& frame, const QMargins& known);
