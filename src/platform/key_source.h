#pragma once

#include <QtGlobal>

// One way of watching the F12 key system-wide or, where that is not possible, within Velmo.
class KeySource {
public:
    virtual ~KeySource() = default;

    // F12's state as GetAsyncKeyState gives it: key_bits::down while the key is down now,
    // key_bits::pressed_since_last_query when it has gone down since the previous call.
    virtual qint16 f12_state() = 0;
};
