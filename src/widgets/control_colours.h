// SPDX-FileCopyrightText: 2026 Velmo-Entwicklerteam
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "widgets/colours.h"

class QWidget;

// Back and text colours of a control, as Velmo keeps them (see model/colours.h). The colour
// set last is kept in the control's properties "backColour" and "foreColour".
void set_back_colour(QWidget* control, LayoutColour colour);
void set_fore_colour(QWidget* control, LayoutColour colour);
LayoutColour back_colour(const QWidget* control);
LayoutColour fore_colour(const QWidget* control);
