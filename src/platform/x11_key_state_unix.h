// SPDX-FileCopyrightText: 2026 Velmo-Entwicklerteam
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "platform/key_press_tracker_unix.h"
#include "platform/key_watch_unix.h"

#include <QAbstractNativeEventFilter>
#include <QList>

struct xcb_connection_t;
struct xcb_query_keymap_reply_t;

// F12 as the X server sees it, whichever X program has the focus, read over Qt's own connection.
// Nothing is grabbed, so F12 still reaches the program it is typed into. Presses and releases
// come from XInput 2 raw key events on the root windows, which the server sends to every client
// that asks, so a tick asks the server nothing; the key map is read at the start and after a
// change of the keyboard mapping. Without XInput 2 each tick reads the key map instead.
class X11KeyState : public KeyWatch, public QAbstractNativeEventFilter {
public:
    // Needs a running QGuiApplication on the xcb platform (for Qt's event delivery).
    X11KeyState(xcb_connection_t* connection, KeyPressTracker& tracker);
    ~X11KeyState() override;
    X11KeyState(const X11KeyState&) = delete;
    X11KeyState& operator=(const X11KeyState&) = delete;

    void refresh() override;

    // Whether raw key events arrive, so that the key map need not be read at each tick.
    bool sees_raw_keys() const { return xinput_opcode_ != 0; }

    bool nativeEventFilter(const QByteArray& event_type, void* message, qintptr* result) override;

private:
    // Selects raw key events on every root window and reads the keyboard mapping and the key map.
    void start_watching();
    // Reads which keycodes carry F12 and whether one of them is down now.
    void read_mapping_and_keys();
    void read_keys();
    void take_keys(const xcb_query_keymap_reply_t* keymap);

    xcb_connection_t* connection_;
    KeyPressTracker& tracker_;
    quint8 xinput_opcode_ = 0; // 0 while raw key events are not selected
    QList<quint8> f12_keycodes_;
    bool mapping_changed_ = false;
};
