#pragma once

#include "platform/key_press_tracker.h"
#include "platform/key_source.h"

#include <QAbstractNativeEventFilter>
#include <QList>

struct xcb_connection_t;

// F12 as the X server sees it, whichever program has the focus, read over Qt's own connection.
// Nothing is grabbed, so F12 still reaches the program it is typed into. "Down" comes from the
// server's key map; presses come from XInput 2 raw key events on the root windows, which the
// server sends to every client that asks, and from the key map where those are missing.
class X11KeyState : public KeySource, public QAbstractNativeEventFilter {
public:
    // Needs a running QGuiApplication on the xcb platform (for Qt's event delivery).
    explicit X11KeyState(xcb_connection_t* connection);
    ~X11KeyState() override;
    X11KeyState(const X11KeyState&) = delete;
    X11KeyState& operator=(const X11KeyState&) = delete;

    qint16 f12_state() override;

    // Whether raw key presses arrive, so that a press released before the next query still
    // counts as pressed since the previous one.
    bool sees_raw_presses() const { return xinput_opcode_ != 0; }

    bool nativeEventFilter(const QByteArray& event_type, void* message, qintptr* result) override;

private:
    void select_raw_key_presses();

    xcb_connection_t* connection_;
    quint8 xinput_opcode_ = 0; // 0 while raw key presses are not selected
    QList<quint8> f12_keycodes_;
    // Queries left before the keyboard mapping is read again; 0 reads it at the next query.
    int queries_to_mapping_ = 0;
    KeyPressTracker tracker_;
};
