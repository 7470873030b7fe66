// SPDX-FileCopyrightText: 2026 Velmo-Entwicklerteam
// SPDX-License-Identifier: GPL-3.0-or-later

// Windows' own list of monitors. The primary's top left is 0,0, and a monitor left of it or
// above it has negative coordinates. Windows gives physical pixels; Qt keeps a monitor's top left
// as it is and divides its size by the monitor's scale, so the size of the Qt screen at that
// place is taken.
#include "platform/desk_reading.h"

#include <QGuiApplication>
#include <QScreen>
#include <windows.h>

namespace {

QSize size_in_qt(const QRect& physical) {
    if (qGuiApp) {
        for (const QScreen* screen : QGuiApplication::screens()) {
            if (screen->geometry().topLeft() == physical.topLeft())
                return screen->geometry().size();
        }
    }
    return physical.size();
}

BOOL CALLBACK add_monitor(HMONITOR handle, HDC, LPRECT, LPARAM desk_address) {
    MONITORINFO info{};
    info.cbSize = sizeof(info);
    if (GetMonitorInfoW(handle, &info)) {
        const RECT& r = info.rcMonitor;
        const QRect physical(QPoint(r.left, r.top), QSize(r.right - r.left, r.bottom - r.top));
        reinterpret_cast<Desk*>(desk_address)
            ->append({QRect(physical.topLeft(), size_in_qt(physical)),
                      (info.dwFlags & MONITORINFOF_PRIMARY) != 0});
    }
    return TRUE;
}

} // namespace

Desk read_desk() {
    Desk desk;
    EnumDisplayMonitors(nullptr, nullptr, add_monitor, reinterpret_cast<LPARAM>(&desk));
    return completed_desk(desk);
}
