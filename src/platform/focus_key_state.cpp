#include "platform/focus_key_state.h"

#include "platform/platform.h"

#include <QCoreApplication>
#include <QKeyEvent>

FocusKeyState::FocusKeyState(QObject* parent)
    : QObject(parent) {
    QCoreApplication::instance()->installEventFilter(this);
}

qint16 FocusKeyState::f12_state() {
    quint16 state = 0;
    if (down_)
        state |= key_bits::down;
    if (pressed_)
        state |= key_bits::pressed_since_last_query;
    pressed_ = false;
    return qint16(state);
}

bool FocusKeyState::eventFilter(QObject* watched, QEvent* event) {
    switch (event->type()) {
    case QEvent::KeyPress:
    case QEvent::KeyRelease: {
        // One key event passes here once for each object it is offered to; going by the change
        // of state counts it once. Repeats of a held key are no new press.
        const auto* key = static_cast<const QKeyEvent*>(event);
        if (key->key() != Qt::Key_F12 || key->isAutoRepeat())
            break;
        const bool down = event->type() == QEvent::KeyPress;
        if (down && !down_)
            pressed_ = true;
        down_ = down;
        break;
    }
    case QEvent::ApplicationDeactivate:
        // The release of a key held while the focus leaves Velmo is never seen here.
        down_ = false;
        break;
    default:
        break;
    }
    return QObject::eventFilter(watched, event);
}
