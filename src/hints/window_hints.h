// SPDX-FileCopyrightText: 2026 Velmo-Entwicklerteam
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "model/controls.h"

#include <functional>

// Wires the window's aids to its controls: the hover explanations in `Erklaer` (emptied over the
// week table), the key filter of the four time inputs, and the quick entry of the start time by
// a click on "kommt-->" or "geht-->". A move over the window's free surface or over `Erklaer`
// calls `show_uptime`; every other control keeps its moves to itself.
void wire_hints(QWidget* window, const Controls& controls, std::function<void()> show_uptime);
