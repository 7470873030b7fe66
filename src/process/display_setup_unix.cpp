// SPDX-FileCopyrightText: 2026 Velmo-Entwicklerteam
// SPDX-License-Identifier: GPL-3.0-or-later

#include "process/display_setup.h"

#include <QtGlobal>

// Environment variables alone decide here: display_problem() accepts any non-empty one without
// trying the display, and prepare_window_system() must write before Qt reads them.
QString display_problem() {
    if (!qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM") ||
        !qEnvironmentVariableIsEmpty("DISPLAY") || !qEnvironmentVariableIsEmpty("WAYLAND_DISPLAY"))
        return {};
    return QStringLiteral("Keine grafische Anzeige gefunden (weder DISPLAY noch "
                          "WAYLAND_DISPLAY ist gesetzt) – starten Sie Velmo in einer "
                          "Desktop-Sitzung oder mit „xvfb-run velmo“.");
}

void prepare_window_system() {
    // An empty QT_QPA_PLATFORM counts as no choice; Qt tries the list in order, xcb before
    // wayland.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM") &&
        !qEnvironmentVariableIsEmpty("WAYLAND_DISPLAY") && !qEnvironmentVariableIsEmpty("DISPLAY"))
        qputenv("QT_QPA_PLATFORM", "xcb;wayland");
    // Set but empty counts as set here, unlike above.
    if (!qEnvironmentVariableIsSet("QT_XCB_NO_MITSHM"))
        qputenv("QT_XCB_NO_MITSHM", "1");
}
