// SPDX-FileCopyrightText: 2026 Velmo-Entwicklerteam
// SPDX-License-Identifier: GPL-3.0-or-later

#include "platform/focus_key_state_unix.h"

#include <QCoreApplication>
#include <QKeyEvent>

FocusKeyState::FocusKeyState(KeyPressTracker& tracker, QObject* parent)
    : QObject(parent)
    , tracker_(tracker) {
    QCoreApplication::instance()->installEventFilter(this);
}

bool FocusKeyState::eventFilter(QObject* watched, QEvent* event) {
    switch (event->type()) {
    case QEvent::KeyPress:
    case QEvent::KeyRelease: {
        // One key event passes here once for each object it is offered to; the tracker goes by
        // the change of state and counts it once. Repeats of a held key are no new press.
        const auto* key = static_cast<const QKeyEvent*>(event);
        if (key->key() != Qt::Key_F12 || key->isAutoRepeat())
            break;
        tracker_.set_down(KeyWatch::focus, event->type() == QEvent::KeyPress);
        break;
    }
    case QEvent::ApplicationDeactivate:
        // The release of a key held while the focus leaves Velmo is never seen here.
        tracker_.set_down(KeyWatch::focus, false);
        break;
    default:
        break;
    }
    return QObject::eventFilter(watched, event);
}
