#pragma once

#include <QtGlobal>

// Keeps the two bits of a key's state between queries of the X server.
//
// "Down" is read from the server's key map at each query. "Pressed since the previous query"
// comes from the key's press events, and from the key map as well (up at the previous query,
// down now) in case an event has not been handled yet when the query runs. To count such a
// late press only once, each press is placed by its event's sequence number: an event carries
// the number of the last request the server had handled when it sent the event, so a press
// sent before the key map query was handled is one the query saw already.
class KeyPressTracker {
public:
    // A press event; `sequence` is the event's 16-bit sequence number.
    void press_seen(quint16 sequence);

    // One query: whether the key map shows the key down now, and the sequence number of the key
    // map request. Gives the state in the form of GetAsyncKeyState and starts a new interval.
    qint16 query(bool down_now, quint32 query_sequence);

private:
    bool queried_ = false;
    quint16 last_query_sequence_ = 0;
    bool down_before_ = false;
    bool pressed_ = false;
};
