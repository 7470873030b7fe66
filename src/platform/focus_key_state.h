#pragma once

#include "platform/key_source.h"

#include <QObject>

// F12 as far as Velmo's own windows see it: where the system-wide key state cannot be read
// (Wayland, offscreen), F12 counts only while Velmo has the focus. Watches the key events of
// the whole application.
class FocusKeyState : public QObject, public KeySource {
    Q_OBJECT

public:
    // Needs a running QCoreApplication; watches its events until destroyed.
    explicit FocusKeyState(QObject* parent = nullptr);

    qint16 f12_state() override;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    bool down_ = false;
    bool pressed_ = false;
};
