// SPDX-FileCopyrightText: 2026 Velmo-Entwicklerteam
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "platform/key_press_tracker_unix.h"
#include "platform/key_watch_unix.h"

#include <QObject>

// F12 as far as Velmo's own windows see it: where the X server's key state cannot be read
// (Wayland, offscreen), F12 counts while Velmo has the focus. Watches the key events of the
// whole application.
class FocusKeyState : public QObject, public KeyWatch {
    Q_OBJECT

public:
    // Needs a running QCoreApplication; watches its events until destroyed.
    explicit FocusKeyState(KeyPressTracker& tracker, QObject* parent = nullptr);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    KeyPressTracker& tracker_;
};
