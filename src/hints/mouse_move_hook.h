// SPDX-FileCopyrightText: 2026 Velmo-Entwicklerteam
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <functional>

class QWidget;

// Calls `handler` on every mouse move over `widget`'s own surface (mouse tracking on); moves over
// the widget never propagate to its parent (Qt::WA_NoMousePropagation), so a control without a
// handler leaves the status text as it is.
void on_mouse_move(QWidget* widget, std::function<void()> handler);

// For controls without a handler: moves over them do nothing and do not reach the parent.
void stop_mouse_move_propagation(QWidget* widget);
