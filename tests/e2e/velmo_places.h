// SPDX-FileCopyrightText: 2026 Velmo-Entwicklerteam
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "widgets/click_label.h"
#include "widgets/clock_face.h"
#include "widgets/controls.h"

#include <QApplication>
#include <QPoint>
#include <QTest>
#include <QWidget>

// Where a user finds Velmo's controls: the middle of each, in pixels of the window's client area,
// read from the controls as Velmo lays them out, on a window of their own that is never shown.
class VelmoPlaces {
public:
    VelmoPlaces()
        : controls_(build_controls(&window_)) {}

    const Controls& controls() const { return controls_; }

    QPoint middle(const QWidget* control) const {
        return control->mapTo(&window_, control->rect().center());
    }

private:
    QWidget window_;
    Controls controls_;
};

// Qt Test's main for a test that reads the places, with its application on the offscreen
// platform: the X server and its windows are the real program's alone.
template <typename Test> int run_places_test(int argc, char** argv) {
    char platform_option[] = "-platform";
    char offscreen[] = "offscreen";
    char* application_argv[] = {argv[0], platform_option, offscreen, nullptr};
    int application_argc = 3;
    QApplication application(application_argc, application_argv);
    Test test;
    return QTest::qExec(&test, argc, argv);
}
