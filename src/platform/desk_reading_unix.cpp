// SPDX-FileCopyrightText: 2026 Velmo-Entwicklerteam
// SPDX-License-Identifier: GPL-3.0-or-later

// Qt's screens: on X11 (Xwayland included) each RandR output is one, the primary output Qt's
// primary screen.
#include "platform/desk_reading.h"

#include <QGuiApplication>
#include <QScreen>

Desk read_desk() {
    Desk desk;
    if (qGuiApp) {
        const QScreen* primary = QGuiApplication::primaryScreen();
        for (const QScreen* screen : QGuiApplication::screens())
            desk.append({screen->geometry(), screen == primary});
    }
    return completed_desk(desk);
}
