#include "platform/key_press_tracker.h"

#include "platform/platform.h"

void KeyPressTracker::press_seen(quint16 sequence) {
    // Sequence numbers wrap at 16 bits: compare by the signed distance.
    const bool after_last_query = qint16(quint16(sequence - last_query_sequence_)) >= 0;
    if (!queried_ || after_last_query)
        pressed_ = true;
}

qint16 KeyPressTracker::query(bool down_now, quint32 query_sequence) {
    const bool pressed = pressed_ || (down_now && !down_before_);
    quint16 state = 0;
    if (down_now)
        state |= key_bits::down;
    if (pressed)
        state |= key_bits::pressed_since_last_query;

    queried_ = true;
    last_query_sequence_ = quint16(query_sequence);
    down_before_ = down_now;
    pressed_ = false;
    return qint16(state);
}
