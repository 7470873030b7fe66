// SPDX-FileCopyrightText: 2026 Velmo-Entwicklerteam
// SPDX-License-Identifier: GPL-3.0-or-later

#include "widgets/control_colours.h"

#include <QApplication>
#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <QVariant>

namespace {

const char back_property[] = "backColour";
const char fore_property[] = "foreColour";

// The palette role a control of this kind draws its background or its text with.
QPalette::ColorRole back_role(const QWidget* control) {
    if (qobject_cast<const QLineEdit*>(control) || qobject_cast<const QComboBox*>(control))
        return QPalette::Base;
    if (qobject_cast<const QPushButton*>(control))
        return QPalette::Button;
    return QPalette::Window;
}

QPalette::ColorRole fore_role(const QWidget* control) {
    if (qobject_cast<const QLineEdit*>(control) || qobject_cast<const QComboBox*>(control))
        return QPalette::Text;
    if (qobject_cast<const QPushButton*>(control))
        return QPalette::ButtonText;
    return QPalette::WindowText;
}

void paint_role(QWidget* control, QPalette::ColorRole role, LayoutColour colour) {
    // System colours come from the standard palette of the control's kind, not from one that
    // an earlier colour has changed.
    QPalette palette = control->palette();
    palette.setColor(role, resolved(colour, QApplication::palette(control)));
    control->setPalette(palette);
}

} // namespace

void set_back_colour(QWidget* control, LayoutColour colour) {
    const QPalette::ColorRole role = back_role(control);
    paint_role(control, role, colour);
    if (role == QPalette::Window)
        control->setAutoFillBackground(true);
    control->setProperty(back_property, colour);
}

void set_fore_colour(QWidget* control, LayoutColour colour) {
    paint_role(control, fore_role(control), colour);
    control->setProperty(fore_property, colour);
}

LayoutColour back_colour(const QWidget* control) {
    return control->property(back_property).value<LayoutColour>();
}

LayoutColour fore_colour(const QWidget* control) {
    return control->property(fore_property).value<LayoutColour>();
}
