// SPDX-FileCopyrightText: 2026 Velmo-Entwicklerteam
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <QElapsedTimer>
#include <QList>
#include <QPair>
#include <QPoint>
#include <algorithm>
#include <cstdlib>
#include <optional>
#include <poll.h>
#include <xcb/xcb.h>

// What the X server tells of one window's mapping and place, each with the time it arrived, on
// a connection of its own to the display in $DISPLAY.
class WindowWatcher {
public:
    struct Notice {
        qint64 ms;
        enum Kind { mapped, unmapped, placed } kind;
        QPoint place; // for `placed`
        // Sent by the window manager, which tells the window's place on the screen; the X
        // server's own notices under a window manager give its place within the frame.
        bool from_window_manager;
    };

    explicit WindowWatcher(quint32 window)
        : connection_(xcb_connect(nullptr, nullptr))
        , window_(window) {
        const quint32 mask = XCB_EVENT_MASK_STRUCTURE_NOTIFY;
        xcb_change_window_attributes(connection_, window_, XCB_CW_EVENT_MASK, &mask);
        xcb_flush(connection_);
        clock_.start();
    }
    ~WindowWatcher() { xcb_disconnect(connection_); }

    bool connected() const { return xcb_connection_has_error(connection_) == 0; }
    qint64 now() const { return clock_.elapsed(); }

    // The notices until `until` returns true for one of them or `ms` have passed.
    template <typename Until> QList<Notice> watch(int ms, Until until) {
        QList<Notice> notices;
        const qint64 deadline = now() + ms;
        pollfd fd{xcb_get_file_descriptor(connection_), POLLIN, 0};
        while (now() < deadline) {
            while (xcb_generic_event_t* event = xcb_poll_for_event(connection_)) {
                const std::optional<Notice> notice = read(event);
                std::free(event);
                if (!notice)
                    continue;
                notices.append(*notice);
                if (until(*notice))
                    return notices;
            }
            poll(&fd, 1, int(std::max<qint64>(1, deadline - now())));
        }
        return notices;
    }
    QList<Notice> watch(int ms) {
        return watch(ms, [](const Notice&) { return false; });
    }
    // The notices until the window is mapped or `ms` have passed: ends_mapped() of them tells
    // which.
    QList<Notice> watch_until_mapped(int ms) { return watch(ms, is_mapping); }
    static bool is_mapping(const Notice& notice) { return notice.kind == Notice::mapped; }
    // Whether the last of the notices watch_until_mapped() returned maps the window.
    static bool ends_mapped(const QList<Notice>& notices) {
        return !notices.isEmpty() && is_mapping(notices.last());
    }

    // The window's place within its parent, as the X server has it now.
    QPoint place() const {
        xcb_get_geometry_reply_t* reply =
            xcb_get_geometry_reply(connection_, xcb_get_geometry(connection_, window_), nullptr);
        const QPoint place = reply ? QPoint(reply->x, reply->y) : QPoint(-1, -1);
        std::free(reply);
        return place;
    }

private:
    std::optional<Notice> read(const xcb_generic_event_t* event) const {
        const bool sent = event->response_type & 0x80;
        switch (event->response_type & 0x7f) {
        case XCB_MAP_NOTIFY:
            return Notice{now(), Notice::mapped, {}, sent};
        case XCB_UNMAP_NOTIFY:
            return Notice{now(), Notice::unmapped, {}, sent};
        case XCB_CONFIGURE_NOTIFY: {
            const auto* configure = reinterpret_cast<const xcb_configure_notify_event_t*>(event);
            return Notice{now(), Notice::placed, QPoint(configure->x, configure->y), sent};
        }
        default:
            return std::nullopt;
        }
    }

    xcb_connection_t* connection_;
    quint32 window_;
    QElapsedTimer clock_;
};

// The places among the notices; under a window manager (`framed`) only those it told.
inline QList<WindowWatcher::Notice> places(const QList<WindowWatcher::Notice>& notices,
                                           bool framed) {
    QList<WindowWatcher::Notice> found;
    for (const WindowWatcher::Notice& notice : notices) {
        if (notice.kind == WindowWatcher::Notice::placed && (!framed || notice.from_window_manager))
            found.append(notice);
    }
    return found;
}

// Moves away from `home`, grouped into runs with less than 250 ms between their moves: the
// time of each run's first and last move.
inline QList<QPair<qint64, qint64>> shakes(const QList<WindowWatcher::Notice>& notices, QPoint home,
                                           bool framed) {
    QList<QPair<qint64, qint64>> runs;
    for (const WindowWatcher::Notice& notice : places(notices, framed)) {
        if (notice.place == home)
            continue;
        if (runs.isEmpty() || notice.ms - runs.last().second >= 250)
            runs.append({notice.ms, notice.ms});
        else
            runs.last().second = notice.ms;
    }
    return runs;
}
