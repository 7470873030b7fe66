// SPDX-FileCopyrightText: 2026 Velmo-Entwicklerteam
// SPDX-License-Identifier: GPL-3.0-or-later

#include "hints/mouse_move_hook.h"

#include <QEvent>
#include <QWidget>

namespace {

// Runs the handler for the mouse moves its widget receives; owned by that widget.
class MouseMoveHook : public QObject {
public:
    MouseMoveHook(QWidget* widget, std::function<void()> handler)
        : QObject(widget)
        , widget_(widget)
        , handler_(std::move(handler)) {}

    // The hook only listens: after the handler has run, the event goes on to the base class, so
    // the widget still receives the move.
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (watched == widget_ && event->type() == QEvent::MouseMove)
            handler_();
        return QObject::eventFilter(watched, event);
    }

private:
    QWidget* widget_;
    std::function<void()> handler_;
};

} // namespace

// Each call installs one more hook, so calling this twice for a widget runs both handlers on each
// move.
void on_mouse_move(QWidget* widget, std::function<void()> handler) {
    stop_mouse_move_propagation(widget);
    // Without tracking, Qt reports moves only while a mouse button is held.
    widget->setMouseTracking(true);
    widget->installEventFilter(new MouseMoveHook(widget, std::move(handler)));
}

void stop_mouse_move_propagation(QWidget* widget) {
    widget->setAttribute(Qt::WA_NoMousePropagation);
}
