// SPDX-FileCopyrightText: 2026 Velmo-Entwicklerteam
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <QCursor>
#include <QGuiApplication>
#include <QScreen>
#include <QTest>
#include <QWidget>

// The pointer as the user moves it over a window: from one spot straight onto the next, each
// move delivered as the window system delivers it.

// Puts the pointer in the bottom-right corner of the screen, beside the window (which is smaller
// and placed at the top left), so that nothing has been hovered before the next move. Done
// before a window is shown: a window that appears under the pointer takes the cursor of the
// control there.
inline void park_pointer() {
    QCursor::setPos(QGuiApplication::primaryScreen()->geometry().bottomRight());
}

// Shows `window` with the pointer parked beside it: whether it is on the screen and the pointer
// outside its frame.
inline bool show_beside_pointer(QWidget* window) {
    park_pointer();
    window->show();
    return QTest::qWaitForWindowExposed(window) &&
           !window->frameGeometry().contains(QCursor::pos());
}

// A spot on `surface`'s own surface, inside its border, that no control covers (hidden controls
// and the transparent line layers do not count). A null point when there is none.
inline QPoint free_spot(const QWidget* surface) {
    const QRect inside = surface->contentsRect().adjusted(2, 2, -2, -2);
    for (int y = inside.top(); y <= inside.bottom(); y += 2) {
        for (int x = inside.left(); x <= inside.right(); x += 2) {
            if (!surface->childAt(x, y))
                return QPoint(x, y);
        }
    }
    return {};
}

// Moves the pointer onto `target`, at `at` in its coordinates or else onto its centre.
inline void hover(QWidget* target, QPoint at = {}) {
    QTest::mouseMove(target, at.isNull() ? target->rect().center() : at);
}
