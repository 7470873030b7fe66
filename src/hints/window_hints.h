// SPDX-FileCopyrightText: 2026 Velmo-Entwicklerteam
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "widgets/controls.h"

#include <functional>

// Wires the hover explanations in the status line (emptied over the week table) to the controls.
// A move over the window's free surface or over the status line calls `show_uptime`; every other
// control keeps its moves to itself.
void wire_hints(QWidget* window, const Controls& controls, std::function<void()> show_uptime);
